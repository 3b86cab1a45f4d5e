// The desktop's services: the share sheet copies to the clipboard, addresses open in the
// system's browser, vibration rumbles the gamepads, sign-in is a local stand-in, and datagrams
// go over the system's UDP (headless too: the link is tested that way). There are no ad
// networks yet. Without a window (headless runs) the clipboard, the browser and the screen
// saver are left alone and a log line says what would have happened.
#pragma once

#include "engine/platform/platform.h"

namespace engine {

class Input;

// input may be nullptr (no vibration). Sign-in succeeds "platform.signInSeconds" (default 0.5)
// of real time after it is asked for.
PlatformServices desktopServices(Engine& engine, Input* input);

}  // namespace engine
