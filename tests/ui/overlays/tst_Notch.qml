import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Plinkhaven.Ui
import Plinkhaven.UiTest

TestCase {
    id: test
    name: "Notch"

    width: 400
    height: 240
    visible: true
    when: windowShown

    property Component viewComponent: Component {
        NotchView {
            width: 400
            height: 222
        }
    }

    SignalSpy {
        id: sizeSpy
        signalName: "expandedChanged"
    }
    SignalSpy {
        id: gallerySpy
        signalName: "galleryRequested"
    }

    function init() {
        failOnWarning(/.*/);
        mouseMove(test, 399, 239);
    }

    function favorite(n: int, profileID: string, tone: var): var {
        return {id: "00000000-0000-4000-8000-00000000000" + n, profileID: profileID,
                tone: tone === undefined ? {x: 0.5, y: 0.5} : tone, volume: 0.8};
    }

    function makeView(settings: var): NotchView {
        const view = createTemporaryObject(viewComponent, test, {state: TestEnv.makeState({settings: settings})});
        verify(view);
        sizeSpy.target = view.model;
        sizeSpy.clear();
        gallerySpy.target = view.model;
        gallerySpy.clear();
        waitForRendering(view);
        return view;
    }

    function item(root: Item, name: string): var {
        const found = findChild(root, name);
        verify(found, name);
        return found;
    }

    function expand(view: NotchView) {
        mouseMove(view, 100, 16);
        tryVerify(() => view.model.expanded);
        tryVerify(() => findChild(view, "notch.list") !== null);
        waitForRendering(view);
    }

    function row(view: Item, profileId: string): var {
        return item(item(view, "notch.list"), "notch.row." + profileId);
    }

    function test_hoverOpensLeavingKeepsItOpenTheChevronCloses() {
        const view = makeView({profileID: "kailh-box-navy"});
        verify(!view.model.expanded);
        compare(findChild(view, "notch.list"), null);
        compare(item(view, "notch.name").text, "Box Navy");

        expand(view);
        compare(sizeSpy.count, 1);
        compare(sizeSpy.signalArguments[0][0], true);
        compare(view.implicitHeight, 222);
        compare(item(view, "notch.chevronIcon").name, "chevron.up");
        TestEnv.shot(view, "notch-expanded");

        mouseMove(test, 399, 239);
        wait(50);
        verify(view.model.expanded, "leaving keeps it open");
        compare(sizeSpy.count, 1);

        mouseClick(item(view, "notch.chevron"));
        tryVerify(() => !view.model.expanded);
        compare(sizeSpy.count, 2);
        compare(sizeSpy.signalArguments[1][0], false);
        compare(view.implicitHeight, 32);
        tryVerify(() => findChild(view, "notch.list") === null);
    }

    function test_theStripShowsTheSwitchAndWhetherSoundIsOn() {
        const view = makeView({profileID: "not-a-switch", enabled: false});
        view.height = 32;
        compare(item(view, "notch.name").text, "K Pro Red", "an unknown id names the fallback switch");
        compare(item(view, "notch.powerIcon").name, "power.circle");
        compare(item(view, "notch.chevronIcon").name, "chevron.down");
        mouseClick(item(view, "notch.power"));
        tryCompare(item(view, "notch.powerIcon"), "name", "power.circle.fill");
        waitForRendering(view);
        TestEnv.shot(view, "notch-collapsed");
    }

    function test_theListOpensCentredOnTheCurrentSwitch_data() {
        return [{tag: "first", profileID: "keychron-k2-max-red"}, {tag: "middle", profileID: "kailh-box-navy"},
                {tag: "last", profileID: "lizard"}];
    }

    function test_theListOpensCentredOnTheCurrentSwitch(data) {
        const view = makeView({profileID: data.profileID});
        expand(view);
        const list = item(view, "notch.list");
        const current = row(view, data.profileID);
        verify(current.selected);
        const middle = current.y + current.height / 2 - list.contentY;
        // Centred, unless the list's ends keep it from scrolling that far.
        const atStart = list.contentY <= list.originY + 0.5;
        const atEnd = list.contentY >= list.originY + list.contentHeight - list.height - 0.5;
        verify(Math.abs(middle - list.height / 2) <= 1 || atStart || atEnd, "row centre " + middle);
        verify(middle > 0 && middle < list.height, "the row is in view");
        const bar = item(list, "verticalBar");
        compare(bar.policy, ScrollBar.AlwaysOn);
        verify(bar.shown, "the scroll bar shows before any scrolling");
    }

    function test_rowClickSelectsAndPlaysHoverShowsTheRowsSwitch() {
        const view = makeView({profileID: "keychron-k2-max-red"});
        expand(view);
        const target = row(view, "keychron-k2-max-brown");
        mouseMove(target, 40, target.height / 2);
        tryCompare(view.model, "hoveredProfile", "keychron-k2-max-brown");
        compare(view.model.modelProfileId, "keychron-k2-max-brown");
        const mark = TestEnv.log.length;
        mouseClick(item(target, "select"));
        tryCompare(view.state.settings, "profileID", "keychron-k2-max-brown");
        const lines = TestEnv.log.slice(mark);
        verify(lines.some((line) => line.startsWith("key 0 down preview")), lines);
        mouseMove(test, 399, 239);
        tryCompare(view.model, "hoveredProfile", "");
        compare(view.model.modelProfileId, "keychron-k2-max-brown");
    }

    function test_favoritesMatchTheExactToneAndCommitEveryClick() {
        const view = makeView({profileID: "keychron-k2-max-red", keyboardTone: {x: 0.5, y: 0.5},
                               favorites: [favorite(1, "keychron-k2-max-red", {x: 0.5, y: 0.5}),
                                           favorite(2, "keychron-k2-max-brown", {x: 0.4, y: 0.5})]});
        expand(view);
        const saved = item(row(view, "keychron-k2-max-red"), "favorite");
        const other = item(row(view, "keychron-k2-max-brown"), "favorite");
        compare(saved.Accessible.name, "Remove K Pro Red favorite");
        compare(other.Accessible.name, "Save " + row(view, "keychron-k2-max-brown").name + " favorite",
                "another tone is another favourite");

        let mark = TestEnv.log.length;
        mouseClick(saved);
        verify(TestEnv.log.slice(mark).includes("update"));
        compare(view.state.favorites.rowCount(), 1);
        tryCompare(saved.Accessible, "name", "Save K Pro Red favorite");

        mark = TestEnv.log.length;
        mouseClick(other);
        verify(TestEnv.log.slice(mark).includes("update"));
        compare(view.state.favorites.rowCount(), 2);
        tryCompare(other.Accessible, "name", "Remove " + row(view, "keychron-k2-max-brown").name + " favorite");
    }

    function test_aFullListDisablesThePlusAndSaysWhy() {
        const favorites = [];
        for (let n = 1; n <= 6; ++n)
            favorites.push(favorite(n, "gateron-ink-red", {x: 0.1 * n, y: 0.2}));
        const view = makeView({profileID: "kailh-box-navy", favorites: favorites});
        expand(view);
        const plus = item(row(view, "kailh-box-navy"), "favorite");
        verify(!plus.enabled);
        compare(plus.Accessible.name, "Save Box Navy favorite (favorites full)");
        const mark = TestEnv.log.length;
        mouseClick(plus);
        compare(TestEnv.log.slice(mark).filter((line) => line === "update").length, 0);
        compare(view.state.favorites.rowCount(), 6);
    }

    function test_footerAndPowerCommitThroughTheState() {
        const view = makeView({enabled: true, showNotch: true});
        mouseClick(item(view, "notch.power"));
        tryCompare(view.state.settings, "enabled", false);
        mouseClick(item(view, "notch.power"));
        tryCompare(view.state.settings, "enabled", true);

        expand(view);
        mouseClick(item(view, "notch.gallery"));
        compare(gallerySpy.count, 1);
        mouseClick(item(view, "notch.hide"));
        tryCompare(view.state.settings, "showNotch", false);
    }
}
