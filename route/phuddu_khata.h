// The bump triggers' holder: on its first frame ("jiji") it hands every child, last first, to
// `manji`, keeping their world placement.
#pragma once

#include "content/messages.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace rovanta {

class phudduKhata : public engine::Behaviour<phudduKhata> {
public:
    static void describe(engine::Handlers<phudduKhata>& h) { h.on(msg::jiji, &phudduKhata::jiji); }

    engine::ObjectRef manji;

    void jiji();
    void onStart() override { jiji(); }
};

}  // namespace rovanta
