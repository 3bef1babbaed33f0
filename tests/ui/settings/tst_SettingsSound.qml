import QtQuick
import QtTest
import Plinkhaven.Ui
import Plinkhaven.UiTest

SettingsTestCase {
    name: "SettingsSound"

    // Every step of a drag is a commit, and the engine holds the value shown once it ends: the
    // next key plays it.
    function test_aVolumeDragCommitsEachStepAndReachesTheEngine() {
        const view = makeView({settings: {volume: 0.5}}, "Sound");
        const volume = item(view, "volume");
        const slider = volume.control;
        reveal(view, slider);
        const mark = TestEnv.log.length;
        const y = slider.height / 2;
        mousePress(slider, slider.width / 2, y);
        for (let x = slider.width / 2 - 8; x > slider.width / 4; x -= 8)
            mouseMove(slider, x, y);
        mouseRelease(slider, slider.width / 4, y);
        verify(loggedSince(mark, ["update"]).length >= 3, logSince(mark));
        const stored = view.state.settings.volume;
        verify(stored < 0.45, stored);
        compare(TestEnv.engineSettings().volume, stored);
        compare(findChild(volume, "value").text, SettingsFormat.value(stored, "percent"));
    }

    function test_openPlaygroundLeavesThePage() {
        const view = makeView({}, "Sound");
        windowShot("settings-sound");
        clickInPage(view, "settings.open-playground");
        compare(view.state.selectedTab, "Playground");
        waitForRendering(view);
        compare(TestEnv.shownItems(view, "settings.page.sound").length, 0);
    }

    // The keyboard editor is made after the page is up; it comes, at the page's width and in
    // the height kept for it.
    function test_theKeyboardEditorArrivesInItsPlace() {
        const view = makeView({}, "Sound");
        const page = item(view, "settings.page.sound");
        tryVerify(() => findChild(page, "settings.keyboardEditor") !== null);
        const editor = findChild(page, "settings.keyboardEditor");
        compare(editor.width, page.width);
        compare(editor.height, editor.implicitHeight);
        compare(editor.parent.height, editor.implicitHeight);
    }

    function test_theOverrideIsStoredForTheCurrentOutput() {
        const view = makeView({settings: {pauseOnHeadphones: true},
                               devices: [{uid: "usb", name: "USB Headset", headphones: true},
                                         {uid: "hdmi", name: "Monitor", headphones: false}],
                               defaultDevice: "usb"}, "Sound");
        const menu = item(view, "sound.override");
        compare(menu.Accessible.name, "Treat this output as");
        compare(menu.text, "Automatic");
        compare(item(view, "sound.deviceName").text, "USB Headset");
        verify(item(view, "sound.headphonesPaused").visible);
        reveal(view, menu);
        mouseClick(menu);
        tryVerify(() => menu.menu.opened);
        mouseClick(menu.menu.itemAt(2));
        compare(view.state.settings.headphoneOverrides, {usb: false});
        compare(menu.text, "Speakers");
        verify(!item(view, "sound.headphonesPaused").visible);
        mouseClick(menu);
        tryVerify(() => menu.menu.opened);
        mouseClick(menu.menu.itemAt(0));
        compare(view.state.settings.headphoneOverrides, {});
        verify(item(view, "sound.headphonesPaused").visible);
    }

    function test_theOutputChoiceListsTheDevicesOnly() {
        const view = makeView({devices: [{uid: "usb", name: "USB Headset", headphones: true}],
                               settings: {outputUID: "gone"}}, "Sound");
        const output = item(view, "outputUID");
        compare(output.currentLabel, "gone");
        reveal(view, output.button);
        mouseClick(output.button);
        tryVerify(() => output.list.opened);
        compare(TestEnv.shownItems(output.list.contentItem, "option").map((option) => option.label),
                ["System Default", "USB Headset"]);
    }

    function test_spatialOffDisablesItsControlsButNotThePreview() {
        const view = makeView({settings: {spatial: false, headTracking: true}}, "Sound");
        verify(!item(view, "headTracking").enabled);
        verify(!item(view, "spatialWidth").enabled);
        verify(item(view, "sound.motionStatus").visible);
        const preview = item(view, "sound.previewFarSideThump");
        verify(preview.enabled);
        const mark = TestEnv.log.length;
        clickInPage(view, "sound.previewFarSideThump");
        compare(loggedSince(mark, ["farSideThump"]), ["farSideThump"]);
    }

    // No headphones report motion on this system: the row stays off and says why, spatial audio or not.
    function test_headTrackingIsShownUnavailable() {
        const view = makeView({settings: {spatial: true}}, "Sound");
        const row = item(view, "headTracking");
        verify(!row.enabled);
        verify(row.detail.endsWith("\nNot available on this system."), row.detail);
        // Its texts fade in their colour, under no opacity of the row's: a text under an opacity
        // draws several times slower.
        for (const [name, tone] of [["title", Style.primaryText], ["detail", Style.secondaryText]]) {
            const text = item(row, name);
            fuzzyCompare(text.color.a, tone.a * Style.disabledOpacity, 0.01, name);
            for (let up = text; up !== row; up = up.parent)
                compare(up.opacity, 1, name);
        }
    }

    // The picker's own clicks are its tests' business; the page commits its pick and plays nothing.
    function test_aProfilePickCommitsWithoutPlaying() {
        const view = makeView({settings: {profileID: "keychron-k2-max-red"}}, "Sound");
        const picker = item(view, "sound.profileID");
        const mark = TestEnv.log.length;
        picker.chosen("novelkeys-cream");
        compare(loggedSince(mark, ["update", "key", "preview"]), ["update"]);
        compare(view.state.settings.profileID, "novelkeys-cream");
        compare(picker.selection, "novelkeys-cream");
    }

    function test_resetAllGoesOnceUsed() {
        const view = makeView({settings: {perKey: {"36": {tone: {x: 0.5, y: 0.5}, volume: 0.5}}}}, "Sound");
        const reset = item(view, "sound.clearKeyConfigs");
        verify(reset.visible);
        clickInPage(view, "sound.clearKeyConfigs");
        compare(view.state.settings.editedKeys, []);
        verify(!reset.visible);
    }
}
