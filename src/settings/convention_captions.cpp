/*
 * Keeps the one table of convention options that the conventions dialog and the conventions box
 * share. Each entry links a Conventions field, by pointer to member, with its label and captions.
 * ConventionsHaveOptions checks every field against its row, and RepairConventions resets to
 * defaults when any check fails. ConventionsBoxText reads the table to write the box and expects
 * already repaired values.
 */
#include "settings/convention_captions.h"

#include "settings/conventions.h"

namespace tarvelin {

const std::array<ConventionGroup, 11>& ConventionGroups() {
  // A function-local static, built on the first call and shared afterwards. The order of its
  // entries is the order of the box lines.
  static const std::array<ConventionGroup, 11> groups{{
      {&Conventions::Variacy, "Разновидность: ", {"Сочинка", "Ленинградка", "Ростов"}},
      {&Conventions::Pass,
       "Распасовка: ",
       {"Не прогрессирует", "Ограниченная арифметическая прогрессия (x1, x2, x3, x3, ...)",
        "Неограниченная арифметическая прогрессия (x1, x2, x3, x4, ...)",
        "Ограниченная геометрическая прогрессия (x1, x2, x4, x4, ...)",
        "Неограниченная геометрическая прогрессия (x1, x2, x4, x8, ...)"}},
      {&Conventions::PassExit,
       "Выход из распасовки: ",
       {"Простой (6, 6, 6, 6)", "Усложненный (6, 7, 7, 7)", "Ужесточенный (6, 7, 8, 8)"}},
      {&Conventions::PassDeal,
       "Переход сдачи: ",
       {"По очереди", "Повторение до 3 раз", "Не переходит"}},
      {&Conventions::TakePass, "За взятку на распасовке: ", {"1 в гору", "2 в гору"}},
      {&Conventions::Ten, "Десятерная игра: ", {"Вистуется", "Проверяется"}},
      {&Conventions::Whist, "Вист: ", {"Ответственный", "Полуответственный"}},
      {&Conventions::TradeJumps, "Прыжки в торговле: ", {"Разрешены", "Запрещены"}},
      {&Conventions::Wo3WoWhist, "Без трех без вистов: ", {"Разрешено", "Запрещено"}},
      {&Conventions::Hill, "Гора: ", {"Делится на 2", "Не делится"}},
      {&Conventions::Consolation,
       "Консоляция: ",
       {"10 вистов", "15 вистов", "Зависит от заказанной игры"}},
  }};
  return groups;
}

std::array<std::string_view, 2> TakePassCaptions(std::int16_t variant) {
  if (variant == kRostov) return {"5 вистов", "10 вистов"};
  return {"1 в гору", "2 в гору"};
}

bool ConventionsHaveOptions(const Conventions& c) {
  for (const ConventionGroup& group : ConventionGroups()) {
    const std::int16_t value = c.*group.Field;
    // A value is valid only when it indexes a caption, from 0 up to the count minus one, so
    // Variacy must be 0, 1 or 2.
    if (value < 0 || static_cast<std::size_t>(value) >= group.Captions.size()) return false;
  }
  return true;
}

void RepairConventions(Conventions& c) {
  // Every field is reset, not only the ones out of range.
  if (!ConventionsHaveOptions(c)) DefaultConventions(c);
}

std::string ConventionsBoxText(const Conventions& c) {
  std::string text = "Длина пули: " + std::to_string(c.Pool) + "\n";
  for (const ConventionGroup& group : ConventionGroups()) {
    // Consolation only applies to Ростов, so its line is skipped otherwise. TakePass captions are
    // also chosen by variant.
    if (group.Field == &Conventions::Consolation && c.Variacy != kRostov) continue;
    const auto value = static_cast<std::size_t>(c.*group.Field);
    // at throws std::out_of_range for a value that was not repaired.
    std::string_view caption = group.Captions.at(value);
    if (group.Field == &Conventions::TakePass) caption = TakePassCaptions(c.Variacy).at(value);
    text += group.BoxLabel;
    text += caption;
    text += '\n';
  }
  return text;
}

}  // namespace tarvelin
