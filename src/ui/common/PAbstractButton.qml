// The base of every button the windows draw themselves (tabs, segments, cells, rows, keys): the
// keyboard-focus ring, Return and Enter pressing it as Space does, the arrows moving the focus
// within its group, the hover layer, the tooltip and the one disabled look.
import QtQuick
import QtQuick.Controls.Basic
import Plinkhaven.Ui

AbstractButton {
    id: root

    /// The corner radius of the hover layer and, widened, of the focus ring.
    property real radius: 6
    /// Shown when the pointer rests on the button.
    property string toolTip
    /// Lays the hover layer over the button; off where the button fills itself under the pointer.
    property bool hoverLayer: true
    /// Space, Return and Enter press the focused button; off while those keys belong to something
    /// else, which then gets them.
    property bool keysPress: true
    /// The buttons of `arrowGroup`, in order, stand in rows of this many: Left and Right move the
    /// focus to the previous and next, Up and Down a row up and down. 0: the arrows are not taken.
    property int arrowColumns: 0
    /// The buttons of `arrowGroup` stand in one row: Left and Right move the focus, Up and Down
    /// are left to the page.
    property bool arrowRow: false
    property Item arrowGroup: root.parent

    /// The shown buttons of `arrowGroup` in the order they are drawn.
    function groupButtons(): var {
        const found = [];
        const walk = (item) => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i];
                if (!child.visible)
                    continue;
                if (typeof child.moveFocus === "function")
                    found.push(child);
                else
                    walk(child);
            }
        };
        if (root.arrowGroup)
            walk(root.arrowGroup);
        return found;
    }

    function moveFocus(key: int): bool {
        // A group that places its buttons itself says where each key leads from a button
        // (`arrowTarget(button, key)`: a button, or null for a key it leaves alone).
        const routeOf = (group) => typeof group?.arrowTarget === "function" ? group.arrowTarget : null;
        const route = routeOf(root.arrowGroup);
        if (route) {
            const target = route(root, key);
            if (target && target !== root)
                target.forceActiveFocus(Qt.TabFocusReason);
            return target !== null;
        }
        if (root.arrowColumns <= 0 && !root.arrowRow)
            return false;
        const buttons = root.groupButtons();
        const columns = root.arrowRow ? buttons.length : root.arrowColumns;
        const offsets = {[Qt.Key_Left]: -1, [Qt.Key_Right]: 1, [Qt.Key_Up]: -columns, [Qt.Key_Down]: columns};
        if (offsets[key] === undefined)
            return false;
        const at = buttons.indexOf(root);
        let to = at + offsets[key];
        // Down from a row with no button below reaches a shorter last row's last button.
        if (key === Qt.Key_Down && to >= buttons.length && Math.floor(at / columns) < Math.floor((buttons.length - 1) / columns))
            to = buttons.length - 1;
        if (at < 0 || to < 0 || to >= buttons.length || to === at)
            return false;
        buttons[to].forceActiveFocus(Qt.TabFocusReason);
        return true;
    }

    hoverEnabled: true
    opacity: look.opacity
    Keys.onReturnPressed: {
        if (root.keysPress)
            root.clicked();
    }
    Keys.onEnterPressed: {
        if (root.keysPress)
            root.clicked();
    }
    Keys.onSpacePressed: (event) => { event.accepted = !root.keysPress; }
    Keys.onPressed: (event) => { event.accepted = root.moveFocus(event.key); }

    Rectangle {
        objectName: "hoverLayer"
        anchors.fill: parent
        radius: root.radius
        visible: root.hoverLayer && root.hovered && root.enabled
        color: Style.hover
    }

    DisabledLook {
        id: look
        control: root
    }

    FocusRing {
        control: root
        radius: root.radius + 2
    }

    LazyToolTip {
        control: root
        text: root.toolTip
        shown: root.hovered
    }
}
