// The collection templates (CArray, CList, CMap, CTypedPtrArray, CTypedPtrList, CTypedPtrMap)
// and their element helpers (SerializeElements, CompareElements, HashKey).
#pragma once
#include "afxcoll.h"
#include "kvmfc/colltyped.h"
