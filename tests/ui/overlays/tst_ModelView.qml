import QtQuick
import QtTest
import Plinkhaven.Ui
import Plinkhaven.UiTest

// Under the software renderer, which has no 3-D, the model view shows the profile's flat badge and
// loads nothing (a load would log, and any log line fails the test).
TestCase {
    id: test

    when: windowShown

    property Component viewComponent: Component {
        ModelView {
            width: 56
            height: 54
            resources: TestEnv.resources
            kind: "switch"
            pulse: 0
            highRefresh: false
        }
    }

    function init() {
        failOnWarning(/.*/);
    }

    function test_softwareShowsTheBadgeInTheProfilesColour() {
        const view = createTemporaryObject(viewComponent, test, {profileID: "akko-clicky-pink"});
        verify(view);
        waitForRendering(view);
        verify(view.software);
        const badge = findChild(view, "modelView.badge");
        const scene = findChild(view, "modelView.scene");
        verify(badge.active && badge.item);
        verify(!scene.active);
        compare(badge.item.profileColor, "ED739E");
        compare(badge.item.size, 54);
        view.width = 190;
        view.height = 170;
        compare(badge.item.size, 64);

        // Unknown ids take the fallback profile's colour; pulses change nothing here.
        view.profileID = "no-such-switch";
        view.pulse = 3;
        compare(badge.item.profileColor, "C74747");
        compare(view.depth, 0);
    }
}
