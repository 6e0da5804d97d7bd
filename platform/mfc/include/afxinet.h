// The framework's internet classes over WinInet: a session, FTP connections, remote files,
// FTP searches, address parsing and the internet exception. Link kvmfc (it brings wininet).
#pragma once
#include "afx.h"
#include "kvmfc/inet.h"
