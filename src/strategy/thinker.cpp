#include "strategy/thinker.h"

#include "strategy/advisor.h"
#include "strategy/reference/advisor.h"

namespace tarvelin::strategy {

std::unique_ptr<Thinker> MakeThinker(Thinking thinking, Rng rng, Effort effort) {
  if (thinking == Thinking::Reference)
    return std::make_unique<reference::ReferenceAdvisor>(rng, effort);
  return std::make_unique<Advisor>(rng, effort);
}

}  // namespace tarvelin::strategy
