// Version.h: the program's version, shared by the version resource and the code.
#pragma once

#define KESTROVA_VERSION_NUMBERS 1, 0, 0, 1
#define KESTROVA_VERSION_TEXT "1, 0, 0, 1\0"
