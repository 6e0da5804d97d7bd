// Resource ids of the test codecs' dialogs (their controls' ids are in testcodecs.h).
#pragma once

#define IDD_DRIVER_CONFIG 100
#define IDD_PERSIST_PAGE 101
