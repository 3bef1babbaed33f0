import QtQuick
import QtTest
import Plinkhaven.UiTest

PopoverTestCase {
    name: "PopoverSwitches"

    function favorite(n: int, profileID: string, tone: var): var {
        return {id: "00000000-0000-4000-8000-00000000000" + n, profileID: profileID,
                tone: tone === undefined ? {x: 0.5, y: 0.5} : tone, volume: 0.8};
    }

    function row(view: Item, profileId: string): var {
        return item(item(view, "popover.switches"), "popover.switch." + profileId);
    }

    /// How far the row's centre is from the list's centre, in pixels.
    function offCentre(view: Item, profileId: string): real {
        const list = item(view, "popover.switches");
        const found = row(view, profileId);
        return found.mapToItem(list, 0, found.height / 2).y - list.height / 2;
    }

    /// The selected row is centred to within half a row, and the row at the list's top edge is whole.
    function verifyCentredOnWholeRows(view: Item, profileId: string) {
        const list = item(view, "popover.switches");
        const selected = row(view, profileId);
        verify(Math.abs(offCentre(view, profileId)) <= (selected.height + list.spacing) / 2, profileId);
        const top = list.itemAt(0, list.contentY);
        verify(top, "a row at the top edge");
        fuzzyCompare(top.y, list.contentY, 0.5);
    }

    function test_openingCutsNoRowAtTheTop_data() {
        return [
            {tag: "early", profileID: "akko-piano-pro"},
            {tag: "middle", profileID: "gateron-turquoise-tealios"},
            {tag: "late", profileID: "kailh-box-navy"},
        ];
    }

    function test_openingCutsNoRowAtTheTop(data) {
        const view = makeView({settings: {profileID: data.profileID}});
        verifyCentredOnWholeRows(view, data.profileID);
    }

    function test_noFavorites() {
        const view = makeView({settings: {favorites: []}});
        const menu = item(view, "popover.favorites").menu;
        compare(menuTexts(menu), ["Save current sound"]);
        verify(menu.itemAt(0).enabled);
        compare(item(view, "popover.star").name, "star");
    }

    function test_sixFavoritesNoneMatching() {
        const favorites = [];
        for (let n = 1; n <= 6; ++n)
            favorites.push(favorite(n, "gateron-ink-red", {x: 0.1 * n, y: 0.2}));
        const view = makeView({settings: {favorites: favorites, profileID: "akko-piano-pro"}});
        const menu = item(view, "popover.favorites").menu;
        compare(menuTexts(menu), ["Save current sound", "-", "Ink Red", "Ink Red", "Ink Red", "Ink Red", "Ink Red",
                                  "Ink Red"]);
        verify(!menu.itemAt(0).enabled);
        compare(item(view, "popover.star").name, "star");
    }

    function test_matchingFavoriteWithAnotherVolume() {
        const view = makeView({settings: {
            profileID: "durock-alpaca", volume: 0.3, favorites: [favorite(1, "durock-alpaca")]
        }});
        compare(item(view, "popover.star").name, "star.fill");
        compare(item(view, "popover.favorites").menu.itemAt(0).text, "Remove current favorite");
    }

    function test_clickingARowSelectsPreviewsAndCentres() {
        const view = makeView({settings: {profileID: "iqunix-mq80"}});
        item(view, "popover.switches").positionViewAtIndex(14, ListView.Center);
        const target = row(view, "gateron-turquoise-tealios");
        const mark = TestEnv.log.length;
        mouseClick(target);
        const road = loggedSince(mark, ["update", "key"]);
        compare(road[0], "update");
        verify(road[1].startsWith("key 0 down preview"), road);
        compare(view.state.settings.profileID, "gateron-turquoise-tealios");
        verifyCentredOnWholeRows(view, "gateron-turquoise-tealios");
        waitForRendering(view);
        compareColor(pixelAt(target, 3, target.height / 2), "#9160BC", 0.02);
    }

    function test_favoriteOfAnotherSwitchMovesTheSelection() {
        const view = makeView({settings: {
            profileID: "iqunix-mq80", favorites: [favorite(1, "akko-piano-pro"), favorite(2, "kailh-box-navy")]
        }});
        const button = item(view, "popover.favorites");
        openMenu(button);
        compare(menuTexts(button.menu), ["Save current sound", "-", "Piano Pro", "Box Navy"]);
        windowShot("popover-favorites-menu");
        mouseClick(button.menu.itemAt(3));
        compare(view.state.settings.profileID, "kailh-box-navy");
        verifyCentredOnWholeRows(view, "kailh-box-navy");
        verify(row(view, "kailh-box-navy").selected);
        verify(!row(view, "iqunix-mq80").selected);
    }

    function test_hoverFillsUnselectedRowsOnly() {
        const view = makeView({settings: {profileID: "keychron-k2-max-red"}});
        const selected = row(view, "keychron-k2-max-red");
        const other = row(view, "keychron-k2-max-brown");
        mouseMove(other, other.width / 2, other.height / 2);
        tryVerify(() => other.hovered);
        fuzzyCompare(findChild(other, "fill").color.a, 0.06, 0.01);
        mouseMove(selected, selected.width / 2, selected.height / 2);
        tryVerify(() => selected.hovered);
        compareColor(findChild(selected, "fill").color, "#9160BC", 0.01);
        fuzzyCompare(findChild(other, "fill").color.a, 0, 0.001);
    }

    function test_hiddenLizard() {
        const view = makeView({settings: {showLizard: false, favorites: [favorite(1, "lizard")]}});
        verify(!findChild(item(view, "popover.switches"), "popover.switch.lizard"));
        compare(menuTexts(item(view, "popover.favorites").menu), ["Save current sound"]);
    }

    function test_defaultLook() {
        const view = makeView({settings: {
            enabled: true, volume: 0.6, showVisualizer: true, visualizerMode: "keyboard",
            favorites: [favorite(1, "akko-piano-pro"), favorite(2, "novelkeys-cream")]
        }});
        compare(item(view, "popover.statusText").text, "Typing sounds on");
        verifyCentredOnWholeRows(view, "keychron-k2-max-red");
        windowShot("popover-default");
    }
}
