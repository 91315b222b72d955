/*
 * Supplies a CreateRealHost that makes no host and returns null.
 */
#include "platform/platform.h"

namespace platform {

std::unique_ptr<Host> CreateRealHost() { return nullptr; }

}  // namespace platform
