// The kit: its settings store and the application's workspace. The window classes join here
// as they are written.
#pragma once
#include "BCGRegistry.h"
#include "BCGWorkspace.h"
