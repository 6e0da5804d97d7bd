#include "dsbase/graphutil.h"

HRESULT FindPin(IBaseFilter* filter, PIN_DIRECTION direction, int n, IPin** pin)
{
    if (!filter || !pin)
        return E_POINTER;
    *pin = nullptr;
    ComPtr<IEnumPins> pins;
    HRESULT hr = filter->EnumPins(pins.Out());
    if (FAILED(hr))
        return hr;
    ComPtr<IPin> candidate;
    while (pins->Next(1, candidate.Out(), nullptr) == S_OK) {
        PIN_DIRECTION found;
        if (SUCCEEDED(candidate->QueryDirection(&found)) && found == direction && n-- == 0) {
            *pin = candidate.Detach();
            return S_OK;
        }
    }
    return E_FAIL;
}

ComPtr<IPin> FindPin(IBaseFilter* filter, PIN_DIRECTION direction, int n)
{
    IPin* pin = nullptr;
    FindPin(filter, direction, n, &pin);
    return ComPtr<IPin>::Adopt(pin);
}

ComPtr<IPin> FindUnconnectedPin(IBaseFilter* filter, PIN_DIRECTION direction)
{
    for (int n = 0;; ++n) {
        ComPtr<IPin> pin = FindPin(filter, direction, n);
        if (!pin || !ConnectedPin(pin))
            return pin;
    }
}

ComPtr<IPin> ConnectedPin(IPin* pin)
{
    ComPtr<IPin> other;
    if (pin)
        pin->ConnectedTo(other.Out());
    return other;
}

ComPtr<IBaseFilter> PinFilter(IPin* pin)
{
    PIN_INFO info = {};
    if (!pin || FAILED(pin->QueryPinInfo(&info)))
        return ComPtr<IBaseFilter>();
    return ComPtr<IBaseFilter>::Adopt(info.pFilter);
}

std::vector<ComPtr<IBaseFilter>> GraphFilters(IFilterGraph* graph)
{
    std::vector<ComPtr<IBaseFilter>> all;
    ComPtr<IEnumFilters> filters;
    if (!graph || FAILED(graph->EnumFilters(filters.Out())))
        return all;
    ComPtr<IBaseFilter> filter;
    while (filters->Next(1, filter.Out(), nullptr) == S_OK)
        all.push_back(filter);
    return all;
}

void StopGraph(IFilterGraph* graph)
{
    if (!graph)
        return;
    ComPtr<IMediaControl> control;
    if (SUCCEEDED(ComPtr<IFilterGraph>(graph).QueryInterface(IID_IMediaControl, control)))
        control->Stop();
    for (const ComPtr<IBaseFilter>& filter : GraphFilters(graph))
        filter->Stop();
}
