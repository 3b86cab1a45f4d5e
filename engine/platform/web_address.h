// Which addresses the game may hand to the system's browser.
#pragma once

#include <string_view>

namespace engine {

// An http or https address with a host and no spaces or control characters. Anything else
// (file:, javascript:, a program's own scheme, a bare word) is refused: the address may come
// from a config file the player can edit.
bool isWebAddress(std::string_view address);

}  // namespace engine
