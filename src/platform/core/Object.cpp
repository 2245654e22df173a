/*
 * Numbers each object as it is constructed, counting up from 1.
 */
#include "platform/core/Object.h"

namespace rf {
namespace {
uint64_t nextObjectId = 1;
}
Object::Object() : id_(nextObjectId++) {}
}  // namespace rf
