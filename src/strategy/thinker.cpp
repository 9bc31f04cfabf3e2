#include "strategy/thinker.h"

#include "strategy/advisor.h"
#include "strategy/reference/advisor.h"

namespace tarvelin::strategy {

std::unique_ptr<Thinker> MakeThinker(Thinking thinking, std::uint64_t seed, Effort effort) {
  // The reference draws every decision from one running generator, as it
  // always did.
  if (thinking == Thinking::Reference)
    return std::make_unique<reference::ReferenceAdvisor>(Rng(seed), effort);
  return std::make_unique<Advisor>(seed, effort);
}

}  // namespace tarvelin::strategy
