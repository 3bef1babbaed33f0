import QtQuick
import QtTest
import Plinkhaven.UiTest

SettingsTestCase {
    name: "SettingsAbout"

    property Component spyComponent: SignalSpy {}

    function toggle(view: Item, name: string): var {
        return item(view, name).control;
    }

    function test_extrasHasOneDivider() {
        const view = makeView({}, "Extras");
        const page = shown(view, "settings.page.extras");
        compare(TestEnv.shownItems(page, "divider").length, 1);
        const divider = TestEnv.shownItems(page, "divider")[0];
        const lizard = item(page, "showLizard");
        const eightD = item(page, "eightD");
        verify(divider.mapToItem(page, 0, 0).y > lizard.mapToItem(page, 0, 0).y);
        verify(divider.mapToItem(page, 0, 0).y < eightD.mapToItem(page, 0, 0).y);
        windowShot("settings-extras");
    }

    function test_lizardOffReplacesTheProfileForGood() {
        const view = makeView({settings: {profileID: "lizard", showLizard: true}}, "Extras");
        mouseClick(toggle(view, "showLizard"));
        verify(!view.state.settings.showLizard);
        compare(view.state.settings.profileID, "keychron-k2-max-red");
        verify(!toggle(view, "showLizard").checked);
        mouseClick(toggle(view, "showLizard"));
        verify(view.state.settings.showLizard);
        compare(view.state.settings.profileID, "keychron-k2-max-red");
    }

    function test_faahOffClearsOnlyItsOwnEffect() {
        const data = [["faahh-enter", "none"], ["none", "none"]];
        for (const [before, after] of data) {
            const view = makeView({settings: {enterEffect: before, showFaah: true}}, "Extras");
            mouseClick(toggle(view, "showFaah"));
            verify(!view.state.settings.showFaah);
            compare(view.state.settings.enterEffect, after, before);
        }
    }

    function test_eightDTurnsSpatialOnAndLeavesIt() {
        const view = makeView({settings: {spatial: false, eightD: false}}, "Extras");
        mouseClick(toggle(view, "eightD"));
        verify(view.state.settings.eightD);
        verify(view.state.settings.spatial);
        mouseClick(toggle(view, "eightD"));
        verify(!view.state.settings.eightD);
        verify(view.state.settings.spatial);
    }

    function test_extrasNoteDoesNothing() {
        const view = makeView({}, "Extras");
        const mark = TestEnv.log.length;
        mouseClick(item(view, "extras.note"));
        compare(logSince(mark), []);
    }

    function test_facts() {
        const view = makeView({permission: false}, "About");
        const value = (row) => item(item(view, "about." + row), "value").text;
        compare(value("version"), "0.1.0");
        compare(value("developer"), "Northvale");
        compare(value("privacy"), "Typed text is never read or stored");
        compare(value("library"), "0 decoded samples");
        compare(value("input"), "Not granted");
        compare(value("build"), "\u2014");
        TestEnv.setPermission(true);
        compare(value("input"), "0 events this session");
        TestEnv.typeGlobalKey();
        TestEnv.typeGlobalKey();
        compare(value("input"), "2 events this session");
    }

    function test_actions() {
        const view = makeView({}, "About");
        let mark = TestEnv.log.length;
        clickInPage(view, "about.notices");
        compare(logSince(mark), ["open ATTRIBUTION.md"]);
        compare(item(view, "about.license").text, "Plinkhaven Updater license");
        mark = TestEnv.log.length;
        clickInPage(view, "about.license");
        compare(logSince(mark), ["open Plinkhaven Updater-LICENSE.txt"]);
        mark = TestEnv.log.length;
        clickInPage(view, "about.replay");
        compare(logSince(mark), ["showWelcome"]);
    }

    function test_missingFilesAreNotLookedFor() {
        // A resources folder with nothing beside it: no licence, and the notices go to the viewer.
        const bare = TestEnv.folder("bare");
        const view = makeView({resources: bare + "/Original"}, "About");
        let mark = TestEnv.log.length;
        clickInPage(view, "about.license");
        compare(loggedSince(mark, ["open"]), []);
        mark = TestEnv.log.length;
        clickInPage(view, "about.notices");
        compare(loggedSince(mark, ["open"]), ["open ATTRIBUTION.md"]);
    }

    function test_withoutUpdatesThePageEndsWithTheActions() {
        const view = makeView({}, "About");
        compare(TestEnv.shownItems(view, "updates.card").length, 0);
        TestEnv.shot(view, "settings-about-min");
    }

    function test_noticeReplacesTheSwitches() {
        const view = makeView({updates: {unavailable: true}}, "About");
        const card = shown(view, "updates.card");
        verify(item(card, "updates.notice").text.length > 0);
        compare(TestEnv.shownItems(card, "updates.automatic").length, 0);
        compare(TestEnv.shownItems(card, "updates.downloads").length, 0);
        compare(TestEnv.shownItems(card, "divider").length, 0);
        compare(item(card, "updates.subline").text, "All future updates included");
        view.width = 980;
        view.height = 780;
        waitForRendering(view);
        reveal(view, card);
        TestEnv.shot(view, "settings-about");
    }

    function test_switchWithoutUpdaterSnapsBack() {
        const view = makeView({updates: {unavailable: true}}, "About");
        const card = item(view, "updates.card");
        const automatic = item(card, "updates.automatic").control;
        const before = automatic.checked;
        const spy = createTemporaryObject(spyComponent, view,
                                          {target: view.state.updates, signalName: "automaticChecksChanged"});
        // The switch is hidden behind the notice; the user's flip is what the control would do.
        automatic.toggle();
        automatic.toggled();
        compare(automatic.checked, before);
        compare(view.state.updates.automaticChecks, before);
        compare(spy.count, 0);
    }

    function test_switchesFollowTheMirrors() {
        const view = makeView({updates: {canCheck: true}}, "About");
        const updates = view.state.updates;
        const card = shown(view, "updates.card");
        const automatic = item(card, "updates.automatic").control;
        const downloads = item(card, "updates.downloads");
        reveal(view, downloads);
        verify(!updates.automaticChecks);
        verify(!automatic.checked);
        verify(!downloads.enabled);
        TestEnv.shot(view, "settings-about-updates");

        mouseClick(automatic);
        verify(updates.automaticChecks);
        verify(automatic.checked);
        verify(downloads.enabled);
        mouseClick(downloads.control);
        verify(updates.automaticDownloads);
        verify(downloads.control.checked);

        // The updater's own change moves the switches; the second keeps showing its value.
        updates.automaticChecks = false;
        verify(!automatic.checked);
        verify(!downloads.enabled);
        verify(downloads.control.checked);
    }

    function test_checkFollowsCanCheck() {
        const view = makeView({updates: {canCheck: false}}, "About");
        const check = item(view, "updates.check");
        verify(!check.enabled);
        let mark = TestEnv.log.length;
        check.clicked();
        compare(logSince(mark), []);
        TestEnv.setCanCheck(true);
        verify(check.enabled);
        mark = TestEnv.log.length;
        reveal(view, check);
        mouseClick(check);
        compare(logSince(mark), ["checkForUpdates"]);
    }

    function test_betaSubline() {
        const view = makeView({updates: {canCheck: true, channel: "beta"}}, "About");
        compare(item(view, "updates.subline").text, "Private beta \u00B7 all future updates included");
    }
}
