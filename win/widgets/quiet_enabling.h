// Turning a page of controls enabled without building their accessibility
// interfaces.  Qt answers a widget's change to enabled with a repaint and a
// notice to assistive technology, and for the notice builds the widget's
// accessibility interface whether a tool listens or not; at the first Open
// every control of the four pages turns enabled, and building those
// interfaces is a fifth of the Open.  While no tool listens, the controls
// of a quietened page take that change as a repaint only; a tool that
// starts listening later reads their state afresh.  The change to disabled
// keeps Qt's own handling (a button lets go of a press).
#pragma once

class QWidget;

namespace kpx::desktop {

// Quietens `page` and every widget on it at the time of the call.
void QuietenEnabling(QWidget& page);

}  // namespace kpx::desktop
