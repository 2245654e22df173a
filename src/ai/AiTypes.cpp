/*
 * Binds four behaviour classes to strings equal to their class names, then runs the opponent's
 * zone installation, so a single call sets up both.
 */
#include "ai/AiTypes.h"

#include "ai/AI_Manager.h"
#include "ai/BodyTrigger_AI.h"
#include "ai/Motorcycle_Controller_AI.h"
#include "ai/MultiplayerStats.h"
#include "ai/OpponentInZones.h"
#include "platform/core/TypeBuilder.h"

namespace rf {

void registerAiTypes() {
    registerType<Motorcycle_Controller_AI>("Motorcycle_Controller_AI");
    registerType<BodyTrigger_AI>("BodyTrigger_AI");
    registerType<AI_Manager>("AI_Manager");
    registerType<MultiplayerStats>("MultiplayerStats");
    ai::installOpponentInZones();
}

}  // namespace rf
