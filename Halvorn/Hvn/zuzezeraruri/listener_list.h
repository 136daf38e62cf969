#pragma once
// The listeners that the controls broadcast their events to. SEAM: the listener interface
// and the broadcasts of text, int, float, bool and pair values come with the control base.
#include <deque>

class CDXListener;

class CDXListenerList {
public:
    std::deque<CDXListener*> listeners;
};
