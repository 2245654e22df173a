/*
 * Forwards each request for the running level to an installed function, giving nullptr without
 * one.
 */
#include "state/LevelCourse.h"

namespace rf {

namespace {
LevelCourse* (*g_courseSource)() = nullptr;
}

LevelCourse* runningCourse() {
    return g_courseSource ? g_courseSource() : nullptr;
}

void setRunningCourseSource(LevelCourse* (*source)()) {
    g_courseSource = source;
}

}  // namespace rf
