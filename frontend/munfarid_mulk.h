// The chosen-country marks of the country list grouped by continent: each time the list shows,
// the entry whose name is the stored "mulk" shows its mark (its third child), every other
// entry hides its own. The scene names every entry with its country number.
#pragma once

#include "engine/core/component.h"

namespace rovanta {

class munfaridMulk : public engine::Component {
public:
    engine::ObjectRef asia, europe, australia, africa, namerica, samerica;
    int i = 0;  // the entry of the running pass

    void onEnable() override;
};

}  // namespace rovanta
