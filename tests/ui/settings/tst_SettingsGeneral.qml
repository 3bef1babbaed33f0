import QtQuick
import QtQuick.Controls
import QtTest
import Plinkhaven.Ui
import Plinkhaven.UiTest

SettingsTestCase {
    name: "SettingsGeneral"

    SignalSpy {
        id: commits
        signalName: "settingsPublished"
    }

    function test_tapsStepWithinOneToThree_data() {
        return [
            {tag: "one", taps: 1, down: false, up: true},
            {tag: "three", taps: 3, down: true, up: false},
        ];
    }

    function test_tapsStepWithinOneToThree(data) {
        const view = makeView({settings: {shortcutTaps: data.taps}}, "General");
        compare(item(view, "general.tapsDown").enabled, data.down);
        compare(item(view, "general.tapsUp").enabled, data.up);
        compare(item(view, "general.taps").text, "\u00D7" + data.taps);
        clickInPage(view, data.up ? "general.tapsUp" : "general.tapsDown");
        compare(view.state.settings.shortcutTaps, 2);
        compare(item(view, "general.taps").text, "\u00D72");
    }

    function test_resetRestoresTheDefaultInOneCommit() {
        const view = makeView({settings: {shortcutKey: 38, shortcutModifiers: 0x20000 | 0x40000, shortcutTaps: 1}},
                              "General");
        const shortcut = item(view, "general.shortcut");
        compare(shortcut.contentItem.text, "Ctrl+Shift+J");
        const reset = item(view, "general.resetShortcut");
        compare(reset.toolTip, "Reset to Super+K \u00D73");
        commits.target = view.state;
        clickInPage(view, "general.resetShortcut");
        compare(commits.count, 1);
        compare(shortcut.contentItem.text, "Super+K");
        compare(shortcut.Accessible.name, "Super+K");
        compare(item(view, "general.taps").text, "\u00D73");
    }

    function test_theShortcutShowsWholeWithEveryModifier_data() {
        return [
            {tag: "J", code: 38, text: "Ctrl+Alt+Shift+Super+J"},
            {tag: "Space", code: 49, text: "Ctrl+Alt+Shift+Super+Space"},
            {tag: "Super", code: 55, text: "Ctrl+Alt+Shift+Super+Super"},
        ];
    }

    function test_theShortcutShowsWholeWithEveryModifier(data) {
        const view = makeView({settings: {shortcutKey: data.code, shortcutModifiers: 0x20000 | 0x40000 | 0x80000 | 0x100000}},
                              "General");
        const label = item(view, "general.shortcut").contentItem;
        compare(label.text, data.text);
        waitForRendering(label);
        verify(!label.truncated, label.width + " for " + label.implicitWidth);
    }

    // Space or Return must reach the recording, not press the button again.
    function test_theShortcutButtonTogglesRecording() {
        const view = makeView({settings: {shortcutKey: 49, shortcutModifiers: 0x20000}}, "General");
        const shortcut = item(view, "general.shortcut");
        clickInPage(view, "general.shortcut");
        verify(view.state.recordingShortcut);
        keyClick(Qt.Key_Space);
        keyClick(Qt.Key_Return);
        verify(view.state.recordingShortcut);
        compare(shortcut.contentItem.text, "Press shortcut\u2026");
        compare(shortcut.Accessible.name, "Shift+Space");
        mouseClick(shortcut);
        verify(!view.state.recordingShortcut);
        compare(shortcut.contentItem.text, "Shift+Space");
    }

    function test_aFailedLoginChangeSnapsBackAndIsShown() {
        const view = makeView({loginFailure: "Read-only file system"}, "General");
        const login = item(view, "general.login");
        ignoreWarning("Could not change Open at login: Read-only file system");
        mouseClick(login.control);
        verify(!login.control.checked);
        compare(view.state.error, "Could not change Open at login: Read-only file system");
        verify(item(shown(view, "settings.banner.error"), "text").text.startsWith("Could not change Open at login: "));
    }

    function test_enableOpensTheHelpPage() {
        const view = makeView({permission: false}, "General");
        compare(item(view, "general.inputStatus").text, "Not granted");
        verify(!item(view, "general.retry").visible);
        const mark = TestEnv.log.length;
        clickInPage(view, "general.enable");
        compare(loggedSince(mark, ["help page"]), ["help page"]);
    }

    function test_retryInstallsTheCaptureAgain() {
        const view = makeView({monitoring: false}, "General");
        const status = item(view, "general.inputStatus");
        const dot = item(view, "general.inputDot");
        compare(status.text, "Unavailable \u00B7 retry");
        compare(dot.color, Style.systemOrange);
        verify(!item(view, "general.enable").visible);
        TestEnv.setMonitoringPossible(true);
        const mark = TestEnv.log.length;
        clickInPage(view, "general.retry");
        compare(loggedSince(mark, ["reset"]), ["reset"]);
        compare(status.text, "Active");
        compare(dot.color, Style.systemGreen);
        verify(!item(view, "general.retry").visible);
    }

    function test_secureInputPausesWithTheOrangeSentence() {
        const view = makeView({}, "General");
        const note = item(view, "general.secureNote");
        verify(!note.visible);
        TestEnv.setSecureInput(true);
        verify(note.visible);
        compare(note.text,
                "Typing sounds are paused during password entry. Finish or close the password field to resume.");
        compare(note.color, Style.systemOrange);
        compare(item(view, "general.inputStatus").text, "Paused \u00B7 password entry");
        compare(item(view, "general.inputDot").color, Style.systemOrange);
        verify(!item(view, "general.retry").visible);
        reveal(view, note);
        windowShot("settings-general-secure");
    }

    function test_theUpdateCardNeedsAnUpdater() {
        const without = makeView({}, "General");
        compare(TestEnv.shownItems(without, "updates.card").length, 0);
        verify(item(without, "general.location").text !== "");
        const withUpdates = makeView({updates: {canCheck: true}}, "General");
        compare(TestEnv.shownItems(withUpdates, "updates.card").length, 1);
        windowShot("settings-general");
    }

    function test_wordingFollowsThePlatform() {
        const view = makeView({}, "General");
        compare(item(view, "general.taskbar").title, "Show in task bar");
        compare(item(view, "general.trayIcon").title, "Hide tray icon");
        compare(item(view, "general.login").detail, "Starts Plinkhaven automatically when you log in.");
        compare(item(view, "matchRefresh").detail,
                "Runs visualizer animations at up to 120 fps on high-refresh-rate displays. Turn off to cap them at 60 fps.");
    }
}
