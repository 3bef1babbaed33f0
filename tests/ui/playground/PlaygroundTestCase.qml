// The playground tests' set-up: the page, as wide as the settings window gives it, on the page
// background and a fresh central state of fakes whose calls go to TestEnv.log; item lookups and the
// log since a mark.
import QtQuick
import QtTest
import Plinkhaven.App
import Plinkhaven.Ui
import Plinkhaven.UiTest

TestCase {
    id: test

    property Component pageComponent: Component {
        Rectangle {
            id: page
            required property AppState state
            readonly property alias view: view

            color: Style.background
            width: 735
            height: view.implicitHeight

            SoundStudioView {
                id: view
                width: page.width
                state: page.state
            }
        }
    }

    function init() {
        failOnWarning(/.*/);
    }

    /// A page on a state made with `options` (see TestEnv.makeState); samples are decoded unless
    /// the options say otherwise.
    function makePage(options: var): var {
        const given = Object.assign({decoded: 100}, options);
        const page = createTemporaryObject(pageComponent, test, {state: TestEnv.makeState(given)});
        verify(page);
        verify(page.view);
        waitForRendering(page);
        return page;
    }

    function item(root: Item, name: string): var {
        const found = findChild(root, name);
        verify(found, name);
        return found;
    }

    /// The log lines written since `mark` (an earlier length of TestEnv.log).
    function logSince(mark: int): var {
        const lines = [];
        for (let i = mark; i < TestEnv.log.length; ++i)
            lines.push(TestEnv.log[i]);
        return lines;
    }

    /// The lines since `mark` that start with one of `prefixes`.
    function loggedSince(mark: int, prefixes: var): var {
        return logSince(mark).filter((line) => prefixes.some((prefix) => line.startsWith(prefix)));
    }

    width: 735
    height: 900
    visible: true
    when: windowShown
}
