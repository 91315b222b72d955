/*
 * Keeps the current host in a function-local static: first use makes a headless one, and Install
 * swaps it, handing over ownership.
 */
#include <utility>

#include "platform/headless/headless_host.h"
#include "platform/platform.h"

namespace platform {

namespace {
std::unique_ptr<Host>& Slot() {
  static std::unique_ptr<Host> host = std::make_unique<HeadlessHost>();
  return host;
}
}  // namespace

Host& Current() { return *Slot(); }

std::unique_ptr<Host> Install(std::unique_ptr<Host> host) {
  return std::exchange(Slot(), std::move(host));
}

}  // namespace platform
