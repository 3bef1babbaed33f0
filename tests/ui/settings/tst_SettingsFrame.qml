import QtQuick
import QtQuick.Controls.Basic
import Plinkhaven.UiTest

SettingsTestCase {
    name: "SettingsFrame"

    readonly property var tabs: ["Playground", "Sound", "Visualizer", "Extras", "General", "About"]

    function scrollOf(view: Item): var {
        return shown(view, "settings.scroll");
    }

    function selectedTabs(view: Item): var {
        return tabs.filter((tab) => item(view, "settings.tab." + tab.toLowerCase()).Accessible.selected);
    }

    function test_widthsAtTheMinimumSize() {
        const view = makeView({}, "Extras");
        compare(item(view, "settings.sidebar").width, 196);
        compare(item(view, "settings.content").width, 683);
        compare(shown(view, "settings.page.extras").width, 635);
    }

    function test_tabClickSelectsAndShowsThePage() {
        const view = makeView({}, "Playground");
        for (const tab of tabs) {
            mouseClick(item(view, "settings.tab." + tab.toLowerCase()));
            compare(view.state.selectedTab, tab);
            compare(selectedTabs(view), [tab]);
            compare(item(view, "settings.title").text, tab);
            shown(view, "settings.page." + tab.toLowerCase());
        }
        compare(item(view, "settings.subtitle").text, "A little more joy in every keystroke.");
    }

    function test_unknownTabShowsAboutWithoutSelection() {
        const view = makeView({}, "");
        compare(selectedTabs(view), []);
        compare(item(view, "settings.title").text, "");
        compare(item(view, "settings.subtitle").text, "Make Plinkhaven feel at home on your computer.");
        shown(view, "settings.page.about");
        view.state.selectedTab = "general";
        compare(selectedTabs(view), []);
        shown(view, "settings.page.about");
    }

    function test_aNewTabStartsAtTheTop() {
        const view = makeView({}, "About");
        let flick = scrollOf(view).contentItem;
        verify(flick.contentHeight > flick.height, "the About page scrolls at 880 × 620");
        flick.contentY = 120;
        mouseClick(item(view, "settings.tab.extras"));
        mouseClick(item(view, "settings.tab.about"));
        waitForRendering(view);
        flick = scrollOf(view).contentItem;
        compare(flick.contentY, 0);

        // Pressing the selected tab again keeps the page and where it is scrolled to.
        flick.contentY = 120;
        const page = shown(view, "settings.page.about");
        mouseClick(item(view, "settings.tab.about"));
        compare(shown(view, "settings.page.about"), page);
        compare(scrollOf(view).contentItem.contentY, 120);

        // Two names that both show About still build a new page.
        view.state.selectedTab = "xyz";
        const before = shown(view, "settings.page.about");
        view.state.selectedTab = "";
        verify(shown(view, "settings.page.about") !== before);
    }

    function test_bannersInOrderAndDismissClearsOnlyTheError() {
        const view = makeView({recovery: true}, "Extras");
        const recovery = shown(view, "settings.banner.recovery");
        verify(item(recovery, "text").text.length > 0);
        compare(TestEnv.shownItems(view, "settings.banner.error").length, 0);
        // The state logs every failure it shows.
        ignoreWarning("Could not save the settings.");
        view.state.error = "Could not save the settings.";
        waitForRendering(view);
        const error = shown(view, "settings.banner.error");
        compare(item(error, "text").text, "Could not save the settings.");
        const page = shown(view, "settings.page.extras");
        verify(recovery.mapToItem(view, 0, 0).y < error.mapToItem(view, 0, 0).y);
        verify(error.mapToItem(view, 0, 0).y < page.mapToItem(view, 0, 0).y);
        windowShot("settings-banners");
        mouseClick(shown(error, "settings.dismiss"));
        compare(view.state.error, "");
        compare(TestEnv.shownItems(view, "settings.banner.error").length, 0);
        shown(view, "settings.banner.recovery");
    }

    // On a scrolled page what is under the pointer stays put as the error banner comes and goes
    // above it; scrolled content passes under the header through a fade, none at the top.
    function test_theErrorBannerDoesNotMoveAScrolledPage() {
        const view = makeView({}, "About");
        const flick = scrollOf(view).contentItem;
        const fade = item(view, "settings.scrollFade");
        const fadeBelow = item(view, "settings.scrollFadeBottom");
        compare(fade.opacity, 0);
        compare(fadeBelow.opacity, 1);
        flick.contentY = 8;
        compare(fade.opacity, 0.5);
        flick.contentY = flick.contentHeight - flick.height;
        compare(fadeBelow.opacity, 0);
        flick.contentY = 60;
        compare(fade.opacity, 1);
        const page = shown(view, "settings.page.about");
        const before = page.mapToItem(view, 0, 0).y;
        ignoreWarning("Could not import the sound.");
        view.state.error = "Could not import the sound.";
        waitForRendering(view);
        const banner = shown(view, "settings.banner.error");
        verify(banner.height > 0);
        compare(page.mapToItem(view, 0, 0).y, before);
        view.state.error = "";
        waitForRendering(view);
        compare(page.mapToItem(view, 0, 0).y, before);

        // At the top the banner shows where it is, pushing the page down.
        flick.contentY = 0;
        ignoreWarning("Could not import the sound.");
        view.state.error = "Could not import the sound.";
        waitForRendering(view);
        compare(flick.contentY, 0);
        verify(page.mapToItem(view, 0, 0).y > before + 60);
    }

    function test_noBannersWithoutNotices() {
        const view = makeView({}, "Extras");
        compare(TestEnv.shownItems(view, "settings.banner.recovery").length, 0);
        compare(TestEnv.shownItems(view, "settings.banner.error").length, 0);
        // Nor are they made, hidden, with every page.
        compare(findChild(view, "settings.dismiss"), null);
    }

    function test_enableSwitchCommitsWithoutFeedback() {
        const view = makeView({settings: {enabled: true}}, "Extras");
        const toggle = item(view, "settings.enabled");
        const mark = TestEnv.log.length;
        mouseClick(toggle);
        compare(loggedSince(mark, ["update", "reset", "feedback"]), ["reset", "update"]);
        verify(!view.state.settings.enabled);
        verify(!toggle.checked);
        compare(item(view, "settings.status").text, "Paused");
        // A change made elsewhere moves the switch after the user's toggle.
        view.state.settings.enabled = true;
        verify(toggle.checked);
    }

    function test_statusFollowsTheState() {
        const view = makeView({settings: {volume: 0}, permission: false}, "Extras");
        const status = item(view, "settings.status");
        compare(status.text, "Muted");
        view.state.settings.volume = 0.5;
        compare(status.text, "Input access needed");
        TestEnv.setPermission(true);
        compare(status.text, "Ready in every app");
    }

    function test_closeButton() {
        const view = makeView({}, "Extras");
        const close = item(view, "settings.close");
        compare(close.toolTip, "Plinkhaven keeps running in the system tray");
        const mark = TestEnv.log.length;
        mouseClick(close);
        compare(logSince(mark), ["close"]);
    }

    function test_pagesAreMadeAheadAfterTheFirstFrameAndGoWithTheView() {
        const view = makeView({}, "Playground");
        const warmer = item(view, "settings.pageWarmer");
        tryCompare(warmer, "made", 6, 10000);
        shown(view, "settings.page.playground");

        // A view that goes while a page is still being made leaves nothing to finish or warn of.
        const early = makeView({}, "General");
        verify(item(early, "settings.pageWarmer").made < 6);
        early.destroy();
        wait(200);
    }
}
