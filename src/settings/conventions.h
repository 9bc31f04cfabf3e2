#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/variables.h"

namespace tarvelin {

// Variacy = variant; Pool 20, PassDeal 0, Ten 1, TradeJumps 0, Wo3WoWhist 1,
// Hill 1; for variants 0..2 also Pass, PassExit, TakePass, Whist, Consolation
// from that variant's standard column (other variants keep those five).
void StandardConventions(Conventions& c, std::int16_t variant);

// The standard Сочинка conventions.
void DefaultConventions(Conventions& c);

// "20;01100100112": Pool, ";", then the eleven other fields in decimal.
std::string ConventionsToText(const Conventions& c);

// Pool from the text before the first ";", the eleven fields from the eleven
// single characters after it (a non-digit or a missing one gives 0; a
// character may take several UTF-8 bytes). A pool outside the 16-bit range
// gives DefaultConventions.
void ConventionsFromText(Conventions& c, std::string_view text);

// Whether a line names conventions a game can be played under, as the host
// offers them: the pool in digits (at most 32767), ";", then exactly eleven
// digits, each one a value the conventions dialog offers for its field (a
// known variant among them).
bool IsPlayableConventionsLine(std::string_view line);

// "name;host;1": UserName, LastHostName, "1"/"0" for LastRoleHost, or "2"
// for LastRoleComputer, "3" for LastRoleThree (each a host too); any other
// role reads as joining. A
// fourth field ";1" or ";2" is the TrickPace, left out when it is 0.
std::string UserToText(const UserRecord& user);
void UserFromText(UserRecord& user, std::string_view text);

}  // namespace tarvelin
