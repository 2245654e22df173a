/*
 * Defines the GL function pointers, null until load fills them through the caller's lookup.
 */
#include "platform/render/gl/Gl.h"

namespace rf::gl {

#define RF_GL_DEFINE(type, name) type name = nullptr;
RF_GL_FUNCTIONS(RF_GL_DEFINE)
#undef RF_GL_DEFINE

namespace {
bool loaded_ = false;
}

bool load(void* (*getProc)(const char*), std::string* missing) {
    // Cleared first, so a load that fails after an earlier success leaves loaded() false.
    loaded_ = false;
    if (!getProc) return false;
// Stops at the first name not found, leaving later pointers untouched.
#define RF_GL_LOAD(type, name)                          \
    name = reinterpret_cast<type>(getProc("gl" #name)); \
    if (!name) {                                        \
        if (missing) *missing = "gl" #name;             \
        return false;                                   \
    }
    RF_GL_FUNCTIONS(RF_GL_LOAD)
#undef RF_GL_LOAD
    loaded_ = true;
    return true;
}

bool loaded() {
    return loaded_;
}

}  // namespace rf::gl
