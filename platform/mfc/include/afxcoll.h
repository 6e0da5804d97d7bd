// The framework's named collections (CStringArray, CDWordArray, CObList, CStringList,
// CMapStringToString, ...) with the templates they are made of.
#pragma once
#include "afx.h"
#include "kvmfc/collnamed.h"
