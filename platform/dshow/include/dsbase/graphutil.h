// Small questions about a graph's filters and pins that graph builders ask again and
// again: the n-th pin of a direction, the pin a pin is connected to, the filter a pin
// belongs to. Each answer carries its own reference.
#pragma once

#include <windows.h>

#include <dshow.h>

#include "comptr.h"

#include <vector>

// The n-th pin (from 0) of that direction, in the filter's pin order. E_POINTER without
// a filter or an out pointer, E_FAIL when the filter has no such pin.
HRESULT FindPin(IBaseFilter* filter, PIN_DIRECTION direction, int n, IPin** pin);
// The same as a value; empty when there is none.
ComPtr<IPin> FindPin(IBaseFilter* filter, PIN_DIRECTION direction, int n = 0);
// The first pin of that direction that is not connected yet; empty when there is none.
ComPtr<IPin> FindUnconnectedPin(IBaseFilter* filter, PIN_DIRECTION direction);
// The pin at the other end of a connection; empty when the pin is not connected.
ComPtr<IPin> ConnectedPin(IPin* pin);
// The filter a pin belongs to; empty without one.
ComPtr<IBaseFilter> PinFilter(IPin* pin);
// The graph's filters, each with a reference.
std::vector<ComPtr<IBaseFilter>> GraphFilters(IFilterGraph* graph);
// Stops the graph and then every filter in it: after a run that failed to start, Wine's
// graph takes itself for stopped while the filters that did start keep going, and a graph
// whose filters cannot be disconnected never lets them go.
void StopGraph(IFilterGraph* graph);
