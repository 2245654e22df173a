#pragma once

#include <string>
#include <vector>

namespace rf {

// Checks the text of a course file (courses/*.course, the short description the level tool
// builds a course scene from): header lines `key: value` with known keys and values of their
// kind, then one shape or place per line with the number and kind of its words. Throws
// ContentError with `shown` and the line of the first mistake.
void checkCourseFile(const std::string& text, const std::string& shown);

// What the autopilot recorder reads from a course file's header: the course's name and the
// flips its recorded ride makes ("autopilot-flip: X back|front", the jump that starts at x = X)
// with the note the script's header carries about them.
struct CourseHeader {
    struct Flip {
        float jumpFrom = 0.0f;
        bool back = true;
    };
    std::string name;
    std::vector<Flip> flips;
    std::string note;
};
CourseHeader readCourseHeader(const std::string& text);

// Checks a palette file (courses/palettes/*.json): every colour entry the level tool reads.
void checkCoursePalette(const std::string& text, const std::string& shown);

}  // namespace rf
