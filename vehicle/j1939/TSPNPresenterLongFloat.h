#pragma once
// The presenter of the lifetime totals (235, 236, 244, 245, 247, 250) and of turbo speed (103).

#include "vehicle/j1939/TSPNPresenter.h"

class TSPNPresenterLongFloat : public TSPNPresenter {
public:
  using TSPNPresenter::TSPNPresenter;
};
