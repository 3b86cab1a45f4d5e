// The profile and the upgrade shop, on the menu object beside `menuKaAzab`: engine, handling and
// nitro bought behind a confirmation, the player's country (first run or from the profile),
// gender and name, the country list's tabs, the quit confirmation, and the last step of a
// simple-mode start.
#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"

namespace engine {
class UiInputField;
}

namespace rovanta {

class menu : public engine::Behaviour<menu> {
public:
    static void describe(engine::Handlers<menu>& h);

    // --- scene values ------------------------------------------------------------------------
    engine::ObjectRef meraCode;  // the race set-up object
    engine::ObjectRef mainPanel, garagePanel, settingsPanel, profilePanel, lapPanel, ftSettings, trackPanel, quitPanel,
        mulkPanel, naamPanel;
    engine::ObjectRef loding, sukhiLoading, vrLoding;
    engine::ObjectRef toaster;
    engine::ObjectRef aysPanel;                 // upgrade purchase confirmation
    engine::ObjectRef incPanel;                 // not enough cash for an upgrade
    std::array<engine::ObjectRef, 3> bareAzam;  // the country list's pages
    std::array<engine::ObjectRef, 3> topBar;    // their tab highlights
    engine::UiInputField* naam = nullptr;       // the name panel's field
    engine::UiInputField* name = nullptr;

    // --- the offer waiting for its confirmation -----------------------------------------------
    bool btc = false;
    std::string ppKey;  // owned key
    int nafiRokra = 0;  // price
    int ii = 0;         // 0 engine, 1 handling, 2 nitro
    int iii = 0;        // level 1 or 2

    void engineBtn(int level);
    void handlingBtn(int level);
    void nossBtn(int level);
    void yesso();
    void mulkSambhalo(int country);
    void zananaMardana(int gender);
    void bareAzamSelectKaro(int tab);
    void naamSave();
    void naamSaveMulk();
    void sirfNaamSave() {}
    void aakhriNaxt();
    void haan();  // the quit confirmation's yes (on the bus as "quitHaan", see messages.h)
    void naa();
    void gameChaaluKar();

    void onEnable() override;

private:
    void upgradeButton(int row, int level);
    void redraw(int row);
    void storeTypedName();
};

}  // namespace rovanta
