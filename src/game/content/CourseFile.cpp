/*
 * Validates course and palette text, and separately pulls a few header values out of a course.
 * checkCourseFile walks the lines once: one with a single word before its first colon is a header
 * entry judged by checkHeader, the rest are split by splitWords and judged by checkShape against
 * the table in shapes(). Those two judges hand back a problem text, empty when there is none, and
 * checkCourseFile turns it into a ContentError with the line number. readCourseHeader reports no
 * mistakes and skips what it does not recognise, so run the check first where errors matter.
 */
#include "game/content/CourseFile.h"

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "platform/content/ContentFile.h"
#include "platform/core/TypeRegistry.h"

namespace rf {
namespace {

// How many words a shape takes after its name: `numbers` always numbers; a shape with
// `leadingWord` takes a text first. Optional ones may be left off from the end.
struct ShapeWords {
    bool leadingWord = false;
    // Read only when leadingWord is set: a sign may go without its text, a mark or zone may not.
    bool wordOptional = false;
    int numbers = 0;
    // Counted on top of numbers: gap has 1 and 1, so it takes one or two.
    int optionalNumbers = 0;
};

// A shape added here is accepted by checkShape. "piece" is absent because its key=value words do
// not fit these counts and are handled apart.
const std::map<std::string, ShapeWords>& shapes() {
    static const std::map<std::string, ShapeWords> table = {
        {"flat", {false, false, 1, 0}},       {"line", {false, false, 2, 0}},
        {"slope", {false, false, 2, 0}},      {"hill", {false, false, 2, 0}},
        {"bumps", {false, false, 3, 0}},      {"kicker", {false, false, 2, 0}},
        {"landing", {false, false, 2, 0}},    {"step", {false, false, 2, 0}},
        {"drop", {false, false, 1, 0}},       {"stairs", {false, false, 3, 0}},
        {"table", {false, false, 4, 0}},      {"seesaw", {false, false, 2, 0}},
        {"gap", {false, false, 1, 1}},        {"jump", {false, false, 6, 0}},
        {"checkpoint", {false, false, 0, 1}}, {"finish_line", {false, false, 0, 2}},
        {"mark", {true, false, 0, 1}},        {"zone", {true, false, 0, 1}},
        {"sign", {true, true, 0, 1}},
    };
    return table;
}

enum class HeaderKind { Text, Integer, Number, YesNo, Flip };

const std::map<std::string, HeaderKind>& headerKeys() {
    static const std::map<std::string, HeaderKind> table = {
        {"name", HeaderKind::Text},           {"palette", HeaderKind::Text},
        {"stars", HeaderKind::Integer},       {"timer", HeaderKind::Integer},
        {"night", HeaderKind::YesNo},         {"rain", HeaderKind::YesNo},
        {"flips", HeaderKind::Integer},       {"start", HeaderKind::Number},
        {"y0", HeaderKind::Number},           {"autopilot-flip", HeaderKind::Flip},
        {"autopilot-note", HeaderKind::Text},
    };
    return table;
}

// True only if the parse consumed the entire word: as an integer "2.5" stops at the dot and fails,
// and "12x" fails either way. When nothing can be parsed, end stays at the start of the word and
// the test fails too.
bool isNumber(const std::string& word, bool integer = false) {
    if (word.empty()) return false;
    char* end = nullptr;
    if (integer) {
        (void)std::strtol(word.c_str(), &end, 10);
    } else {
        (void)std::strtod(word.c_str(), &end);
    }
    return end && *end == '\0';
}

// Carriage return counts as blank because getline leaves it on lines that end in CR LF.
std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Splits at spaces; "double quotes" keep a text with spaces together; '#' outside quotes ends
// the line. Returns false on an unclosed quote.
bool splitWords(const std::string& line, std::vector<std::string>& words) {
    std::string word;
    // inWord is kept apart from word.empty() so that "" still yields an (empty) word. Quotes may
    // sit inside a word: a"b c"d becomes the one word ab cd.
    bool quoted = false, inWord = false;
    for (char ch : line) {
        if (quoted) {
            if (ch == '"') {
                quoted = false;
            } else {
                word += ch;
            }
        } else if (ch == '"') {
            quoted = inWord = true;
        } else if (ch == '#') {
            break;
        } else if (ch == ' ' || ch == '\t' || ch == '\r') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += ch;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return !quoted;
}

// The text returned follows "the value " in the caller's message; an empty one means the value
// passed.
std::string checkHeader(HeaderKind kind, const std::string& value) {
    switch (kind) {
        case HeaderKind::Text:
            return value.empty() ? "is empty" : "";
        case HeaderKind::Integer:
            return isNumber(value, true) ? "" : "is not a whole number";
        case HeaderKind::Number:
            return isNumber(value) ? "" : "is not a number";
        case HeaderKind::YesNo:
            return value == "yes" || value == "no" || value == "true" || value == "false"
                       ? ""
                       : "is not yes or no";
        case HeaderKind::Flip: {
            std::vector<std::string> words;
            splitWords(value, words);
            if (words.size() == 2 && isNumber(words[0]) && (words[1] == "back" || words[1] == "front"))
                return "";
            return "is not 'X back|front'";
        }
    }
    return "";
}

std::string checkShape(const std::vector<std::string>& words) {
    const std::string& kind = words[0];
    if (kind == "piece") {
        if (words.size() < 2 || words[1].find('=') != std::string::npos) return "piece needs a name";
        // The find runs first, so front() is never called on an empty word.
        for (size_t i = 2; i < words.size(); ++i)
            if (words[i].find('=') == std::string::npos || words[i].front() == '=')
                return "piece settings are key=value, not '" + words[i] + "'";
        return "";
    }
    auto it = shapes().find(kind);
    if (it == shapes().end()) return "unknown shape or place '" + kind + "'";
    const ShapeWords& want = it->second;
    size_t next = 1;
    if (want.leadingWord) {
        // A number here is not taken as the name, so "sign 5" leaves next at 1 and counts 5 as its
        // number, while "mark 5" is refused.
        if (next < words.size() && !isNumber(words[next])) {
            ++next;
        } else if (!want.wordOptional) {
            return kind + " needs a name first";
        }
    }
    const size_t numbers = words.size() - next;
    // "gap" alone has 0 numbers where 1 to 2 are wanted, giving "gap takes 1 to 2 numbers, not 0".
    if (numbers < static_cast<size_t>(want.numbers) ||
        numbers > static_cast<size_t>(want.numbers + want.optionalNumbers)) {
        std::ostringstream out;
        out << kind << " takes " << want.numbers;
        if (want.optionalNumbers) out << " to " << want.numbers + want.optionalNumbers;
        out << " numbers, not " << numbers;
        return out.str();
    }
    for (size_t i = next; i < words.size(); ++i)
        if (!isNumber(words[i])) return "'" + words[i] + "' is not a number";
    return "";
}

}  // namespace

void checkCourseFile(const std::string& text, const std::string& shown) {
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    bool riding = false;
    std::set<std::string> seen;
    while (std::getline(in, raw)) {
        ++lineNumber;
        const std::string line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        const size_t colon = line.find(':');
        const std::string head = colon == std::string::npos ? "" : trim(line.substr(0, colon));
        // A space before the colon marks a riding line, such as a sign whose quoted text holds a
        // colon.
        if (!head.empty() && head.find(' ') == std::string::npos) {
            auto key = headerKeys().find(head);
            if (key == headerKeys().end()) throw ContentError(shown, lineNumber, head, "unknown header key");
            if (riding) throw ContentError(shown, lineNumber, head, "header key after the riding line began");
            // Everything after the first colon is the value, so further colons and '#' belong to
            // it: "stars: 3 # easy" fails as a whole number.
            const std::string problem = checkHeader(key->second, trim(line.substr(colon + 1)));
            if (!problem.empty()) throw ContentError(shown, lineNumber, head, "the value " + problem);
            seen.insert(head);
            continue;
        }
        std::vector<std::string> words;
        if (!splitWords(line, words)) throw ContentError(shown, lineNumber, "", "unclosed quote");
        if (words.empty()) continue;
        const std::string problem = checkShape(words);
        if (!problem.empty()) throw ContentError(shown, lineNumber, words[0], problem);
        // Set by the first valid shape; from then on a header key is an error.
        riding = true;
    }
    // Only absence is tested, as a repeated key passes. The line reported is the last one read.
    for (const char* key : {"name", "palette", "stars", "timer"})
        if (!seen.count(key)) throw ContentError(shown, lineNumber, key, "missing header key");
    if (!riding) throw ContentError(shown, lineNumber, "", "no riding line");
}

CourseHeader readCourseHeader(const std::string& text) {
    CourseHeader header;
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
        const std::string line = trim(raw);
        const size_t colon = line.find(':');
        if (line.empty() || line.front() == '#' || colon == std::string::npos) continue;
        const std::string key = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
        // A repeated name or note replaces the earlier one, whereas flips add up in file order.
        if (key == "name") {
            header.name = value;
        } else if (key == "autopilot-note") {
            header.note = value;
        } else if (key == "autopilot-flip") {
            std::vector<std::string> words;
            splitWords(value, words);
            // Any second word other than "back" is read as front; checkHeader is what limits it to
            // those two.
            if (words.size() == 2 && isNumber(words[0]))
                header.flips.push_back({std::strtof(words[0].c_str(), nullptr), words[1] == "back"});
        }
    }
    return header;
}

// Checks that the entries exist, not what they hold.
void checkCoursePalette(const std::string& text, const std::string& shown) {
    const nlohmann::json palette = parseContentJson(text, shown);
    if (!palette.is_object()) throw ContentError(shown, 1, "", "a palette is an object");
    for (const char* key : {"sky", "ambient", "light", "fog", "surface", "side", "grass", "hills", "trunk",
                            "leaves", "rock", "accent", "flag"})
        if (!palette.contains(key)) throw ContentError(shown, std::string(), key, "missing palette entry");
}

}  // namespace rf
