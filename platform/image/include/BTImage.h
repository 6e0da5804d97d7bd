// The image layer: pictures, codecs and their options.
#pragma once
#include "btimage/BTCImageData.h"
#include "btimage/BTCImageObject.h"
#include "btimage/BTCOptions.h"
#include "btimage/BTCStreams.h"
#include "btimage/BTICodec.h"
