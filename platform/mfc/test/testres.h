// Resource ids of the framework's test program.
#pragma once
#define IDS_TEST_HELLO 101
#define IDS_TEST_FORMAT 102
#define IDS_TEST_LONG 117
#define IDS_TEST_MISSING 999
