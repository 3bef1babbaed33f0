// A push button of the windows: the main action as an accent-filled pill, a standard push button
// on a raised fill, any other as plain text.
// On the templates, not a style: the welcome window, the first one drawn, then loads no style.
import QtQuick
import QtQuick.Templates as T
import Plinkhaven.Ui

T.Button {
    id: root

    /// The window's main action.
    property bool prominent: false
    /// A standard push button beside a row's text.
    property bool bordered: false
    /// A symbol before the text, or alone.
    property string symbol
    /// Shown when the pointer rests on the button.
    property string toolTip

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    flat: !root.prominent && !root.bordered
    spacing: 6
    horizontalPadding: root.prominent ? 18 : root.bordered ? 12 : 6
    verticalPadding: root.prominent ? 7 : 4
    hoverEnabled: true

    // Return and Enter press the focused button, as Space does.
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    contentItem: Row {
        readonly property color color: root.prominent ? "white" : root.bordered ? Style.primaryText : Style.secondaryText

        spacing: 5
        opacity: look.opacity

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.symbol !== ""
            name: root.symbol
            size: 12
            color: parent.color
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.text !== ""
            text: root.text
            color: parent.color
            font: root.prominent ? Style.bodyStrong : Style.body
        }
    }
    background: Rectangle {
        // A plain-text button shows only its hover.
        visible: root.prominent || root.bordered || (root.hovered && root.enabled)
        radius: root.prominent ? height / 2 : 6
        color: {
            if (!root.prominent && !root.bordered)
                return Style.hover;
            const fill = root.prominent ? Style.accentStrong : Style.raised;
            return root.down ? Qt.darker(fill, 1.15) : root.hovered ? Qt.lighter(fill, 1.15) : fill;
        }
        border.width: root.bordered ? 1 : 0
        border.color: Style.border
        opacity: look.opacity
    }

    DisabledLook {
        id: look
        control: root
    }

    FocusRing {
        control: root
        radius: root.prominent ? height / 2 : 8
    }

    LazyToolTip {
        control: root
        text: root.toolTip
        shown: root.hovered
    }
}
