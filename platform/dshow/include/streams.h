// The DirectShow filter base classes: everything a filter of ours is built on.
#pragma once

#include <windows.h>

#include <dshow.h>
#include <mmreg.h>

#include "dsbase/amthread.h"
#include "dsbase/enums.h"
#include "dsbase/factory.h"
#include "dsbase/filter.h"
#include "dsbase/comptr.h"
#include "dsbase/graphutil.h"
#include "dsbase/guidnames.h"
#include "dsbase/inpin.h"
#include "dsbase/lock.h"
#include "dsbase/mtype.h"
#include "dsbase/outpin.h"
#include "dsbase/pin.h"
#include "dsbase/reftime.h"
#include "dsbase/seeking.h"
#include "dsbase/source.h"
#include "dsbase/transform.h"
#include "dsbase/transip.h"
#include "dsbase/unknown.h"
