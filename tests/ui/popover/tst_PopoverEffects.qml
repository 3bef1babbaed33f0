import QtQuick
import QtTest
import Plinkhaven.UiTest

PopoverTestCase {
    name: "PopoverEffects"

    readonly property string customId: "5B1F1C3E-8D3A-4E5B-9C1D-2A3B4C5D6E7F"

    function checkedTexts(menu: var): var {
        const texts = [];
        for (let i = 0; i < menu.count; ++i) {
            if (menu.itemAt(i).checked)
                texts.push(menu.itemAt(i).text);
        }
        return texts;
    }

    function test_offCommitsThenStopsThePreview() {
        const view = makeView({settings: {mouseEffect: "clicky"}});
        const button = item(view, "popover.effect.mouse");
        compare(button.text, "Zozuruv \u00B7 Clicky");
        openMenu(button);
        compare(button.menu.itemAt(0).text, "Off");
        const mark = TestEnv.log.length;
        mouseClick(button.menu.itemAt(0));
        compare(loggedSince(mark, ["update", "preview"]), ["update", "preview none mouse"]);
        compare(view.state.settings.mouseEffect, "none");
        compare(button.text, "Off");
        openMenu(button);
        compare(checkedTexts(button.menu), ["Off"]);
    }

    function test_currentLabel_data() {
        return [
            {tag: "return none", settings: {enterEffect: "none"}, row: "popover.effect.enter",
             label: "Switch sound", value: "Switch sound", checked: ["Switch sound"]},
            {tag: "unoffered", settings: {mouseEffect: "tick"}, row: "popover.effect.mouse",
             label: "Custom sound", value: "tick", checked: []},
        ];
    }

    function test_currentLabel(data) {
        const view = makeView({settings: data.settings});
        const button = item(view, data.row);
        compare(button.text, data.label);
        compare(button.Accessible.description, data.value);
        openMenu(button);
        compare(checkedTexts(button.menu), data.checked);
    }

    function test_menuImportsAndOpensSound_data() {
        return [
            {tag: "return", settings: {enterEffect: "typewriter-ding"}, row: "popover.effect.enter",
             category: "enter", volume: "Adjust return volume\u2026", shot: "popover-return-menu"},
            {tag: "clicks", settings: {}, row: "popover.effect.mouse", category: "mouse",
             volume: "Adjust clicks volume\u2026", shot: ""},
        ];
    }

    function test_menuImportsAndOpensSound(data) {
        const view = makeView({settings: data.settings});
        const button = item(view, data.row);
        openMenu(button);
        compare(menuTexts(button.menu).slice(-3), ["-", "Add Custom Sound\u2026", data.volume]);
        if (data.shot !== "")
            windowShot(data.shot);
        let mark = TestEnv.log.length;
        mouseClick(button.menu.itemAt(button.menu.count - 2));
        compare(logSince(mark), ["importSound " + data.category]);
        openMenu(button);
        mark = TestEnv.log.length;
        mouseClick(button.menu.itemAt(button.menu.count - 1));
        compare(logSince(mark), ["openTab Sound"]);
    }

    function test_customMouseSoundOnlyUnderClicks() {
        const view = makeView({settings: {
            mouseEffect: customId,
            customSounds: [{id: customId, name: "My Click", category: "mouse", downFile: "a.wav"}]
        }});
        const mouse = item(view, "popover.effect.mouse");
        compare(mouse.text, "My Click");
        openMenu(mouse);
        verify(menuTexts(mouse.menu).indexOf("My Click") >= 0);
        mouse.menu.close();
        const enter = item(view, "popover.effect.enter");
        openMenu(enter);
        compare(menuTexts(enter.menu).indexOf("My Click"), -1);
    }
}
