#pragma once
// The steps shared by the two crash detectors (the rider trigger and the rider's body parts).

namespace rf {

class Motorcycle_Controller;

namespace riding {

// The rider lets go: the hand, foot and hips joints that still exist are destroyed.
void destroyRiderJoints(Motorcycle_Controller& bike);
// Every existing rigid body of the rig loses its frozen axes.
void releaseRigConstraints(Motorcycle_Controller& bike);
// Tells the level about the crash: a delayed evaluation in levels 1-10 and from 20 on, an
// immediate one in levels 11-19 (and 0 or below).
void reportCrash();
// True when reportCrash() takes the delayed route for this CurrentLevel.
bool crashReportIsDelayed(int currentLevel);

}  // namespace riding
}  // namespace rf
