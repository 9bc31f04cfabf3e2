/*
 * Checks the caption text built from a conventions record and how RepairConventions treats a
 * record with a value that has no option. Every record starts from StandardConventions, so the
 * expected captions are those of each variant's standard set.
 */
#include "settings/convention_captions.h"

#include <gtest/gtest.h>

#include "settings/conventions.h"

namespace tarvelin {
namespace {

Conventions Standard(std::int16_t variant) {
  Conventions c;
  StandardConventions(c, variant);
  return c;
}

TEST(ConventionsBoxText, StandardSochi) {
  EXPECT_EQ(ConventionsBoxText(Standard(kSochi)),
            "Длина пули: 20\n"
            "Разновидность: Сочинка\n"
            "Распасовка: Ограниченная арифметическая прогрессия (x1, x2, x3, x3, ...)\n"
            "Выход из распасовки: Усложненный (6, 7, 7, 7)\n"
            "Переход сдачи: По очереди\n"
            "За взятку на распасовке: 1 в гору\n"
            "Десятерная игра: Проверяется\n"
            "Вист: Ответственный\n"
            "Прыжки в торговле: Разрешены\n"
            "Без трех без вистов: Запрещено\n"
            "Гора: Не делится\n");
}

TEST(ConventionsBoxText, StandardRostovPricesTricksInWhistsAndEndsWithConsolation) {
  const std::string text = ConventionsBoxText(Standard(kRostov));
  EXPECT_NE(text.find("Разновидность: Ростов\n"), std::string::npos);
  EXPECT_NE(text.find("За взятку на распасовке: 5 вистов\n"), std::string::npos);
  const std::string last = "Консоляция: 10 вистов\n";
  ASSERT_GE(text.size(), last.size());
  // Comparing the tail makes the consolation line the last one, a line the Сочинка text does not
  // have at all.
  EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

TEST(RepairConventions, AValueWithoutAnOptionGivesTheStandardSochiConventions) {
  struct Row {
    const char* name;
    std::int16_t Conventions::*field;
    std::int16_t value;
  };
  const Row rows[] = {
      {"Pass 7", &Conventions::Pass, 7},       {"Ten 2", &Conventions::Ten, 2},
      {"Variacy 3", &Conventions::Variacy, 3}, {"Consolation -1", &Conventions::Consolation, -1},
      {"Hill 2", &Conventions::Hill, 2},
  };
  for (const Row& row : rows) {
    Conventions c = Standard(kRostov);
    c.Pool = 30;
    // The pointer to member lets each row spoil a different field of the same Rostov record with
    // pool 30.
    c.*row.field = row.value;
    EXPECT_FALSE(ConventionsHaveOptions(c)) << row.name;
    RepairConventions(c);
    // Repair replaces the whole record, pool included, so 30 goes back to 20 rather than only the
    // bad field being reset.
    EXPECT_EQ(c, Standard(kSochi)) << row.name;
  }
  // A record whose every field has an option is left alone, even with a pool other than 20.
  Conventions valid = Standard(kLeningrad);
  valid.Pool = 30;
  const Conventions before = valid;
  RepairConventions(valid);
  EXPECT_EQ(valid, before);
}

}  // namespace
}  // namespace tarvelin
