#pragma once
// The steps of the first level's tutorial, in the order they are taught, and their texts.

namespace rf::tutorial {

enum class Step { Throttle, Brake, Balance, Jump, None };

// The first step whose control has not been taught in this attempt (None when all are).
Step firstUntaught();
void markTaught(Step step);
// The card's line for a step; the balance step reads differently with tilt control.
const char* instruction(Step step, bool tiltControl);
// The card's badge of the step's button (a child of the card).
const char* badgeName(Step step);
// The hand animation's boolean that points at the step's button.
const char* handBool(Step step);

}  // namespace rf::tutorial
