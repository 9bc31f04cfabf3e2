#pragma once

#include <span>
#include <string>

#include "core/card.h"
#include "core/random.h"
#include "core/variables.h"

namespace tarvelin {

// Fills NewDeck with the ordered pack (suits 1..4, within each rank 7..14) and
// copies it into Deck: NewDeck[i] has Rank 7 + i % 8 and Suit 1 + i / 8.
void MakeDeck(Variables& v);

// Exactly 1024 swaps of Deck[a] and Deck[b], a drawn before b, each uniform
// in 0..31 (a swap with a == b changes nothing).
void ShuffleDeck(Variables& v, Rng& rng);

// HandLeft = Deck[0..9], HandRight = Deck[10..19], HandCntr = Deck[20..29],
// Talon = Deck[30..31], each in that order.
void DealCards(Variables& v);

// Exactly 1024 swaps of two places of HandCntr, each uniform in 0..9.
void ShuffleHand(Variables& v, Rng& rng);

// Spades, diamonds, clubs, hearts, each from 7 up to the ace.
int SortKey(const Card& card);

// Sorts ascending by SortKey in place; Mark takes no part.
void SortHand(std::span<Card> hand);

// "7 пик", "10 черв", "Валет бубен", "Туз треф": also the key of the picture.
std::string CardName(const Card& card);

}  // namespace tarvelin
