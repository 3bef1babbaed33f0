// A settings row with a button that opens the list of choices below it. Given a `field` of the
// settings it shows and commits that field; otherwise it shows `value` (the id of the chosen
// option) and the caller commits on edited() with a row's id.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

SettingRow {
    id: root

    property SettingsFields settings
    /// The text field of `settings` this row shows and commits, by name.
    property string field
    property string value: root.field !== "" && root.settings !== null ? root.settings[root.field] : ""
    /// The choices in order.
    property ChoiceList options
    /// The chosen option's label, or the id itself when no option has it. Reading the count ties
    /// the label to the rows.
    readonly property string currentLabel: root.options !== null && root.options.count >= 0
                                           ? root.options.label(root.value) : root.value
    readonly property alias button: button
    readonly property alias list: list

    signal edited(string value)

    objectName: root.field
    titleFills: false
    padding: 0
    onEdited: (chosen) => {
        if (root.field !== "")
            root.settings.commit(root.field, chosen);
    }

    Item {
        Layout.fillWidth: true
    }
    PAbstractButton {
        id: button
        objectName: "choiceButton"
        radius: 7
        // Narrower than its label when the row is short of room: the label gives way in its middle.
        Layout.minimumWidth: Math.min(implicitWidth, 80)
        Layout.maximumWidth: implicitWidth
        Layout.fillWidth: true
        leftPadding: 10
        rightPadding: 10
        topPadding: 6
        bottomPadding: 6
        Accessible.role: Accessible.ComboBox
        Accessible.name: root.title
        Accessible.description: root.currentLabel
        onClicked: list.opened ? list.close() : list.open()

        contentItem: RowLayout {
            spacing: 8

            Text {
                objectName: "label"
                Layout.fillWidth: true
                text: root.currentLabel
                elide: Text.ElideMiddle
                maximumLineCount: 1
                color: Style.accent
                font: Style.body
            }
            SymbolIcon {
                name: "chevron.up.chevron.down"
                size: 9
                color: Style.accent
            }
        }
        background: Rectangle {
            radius: 7
            color: Style.raised
        }
    }

    Popup {
        id: list

        /// The keyboard opened the list or moved in it: the button shows its ring again after.
        property bool keyboard: false

        objectName: "choiceList"
        parent: button
        x: (button.width - width) / 2
        y: button.height + 6
        width: 270
        margins: 8
        padding: 6
        focus: true
        // A press on the button is its own: it closes the list without the list reopening.
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        // The keyboard goes to the chosen option, and back to the button when the list closes.
        onAboutToShow: list.keyboard = button.visualFocus
        onOpened: {
            const options = list.options();
            const chosen = options.find((option) => option.current) ?? options[0];
            if (chosen)
                chosen.forceActiveFocus(list.keyboard ? Qt.TabFocusReason : Qt.PopupFocusReason);
        }
        onClosed: {
            if (button.Window.activeFocusItem === button.Window.contentItem)
                button.forceActiveFocus(list.keyboard ? Qt.TabFocusReason : Qt.PopupFocusReason);
        }

        function options(): var {
            const found = [];
            for (let i = 0; i < column.children.length; ++i) {
                if (column.children[i].objectName === "option")
                    found.push(column.children[i]);
            }
            return found;
        }

        background: Rectangle {
            radius: 10
            color: Style.surface
            border.width: 1
            border.color: Style.border
        }

        ColumnLayout {
            id: column
            width: list.availableWidth
            spacing: 2

            // Rows are made while the list shows: a closed choice on a page costs only its button.
            Repeater {
                model: list.visible ? root.options : null

                delegate: PAbstractButton {
                    id: option

                    required property string choiceId
                    required property string label
                    readonly property bool current: option.choiceId === root.value // qmllint disable unqualified

                    objectName: "option"
                    radius: 6
                    arrowColumns: 1
                    onVisualFocusChanged: {
                        if (option.visualFocus)
                            list.keyboard = true; // qmllint disable unqualified
                    }
                    Layout.fillWidth: true
                    implicitHeight: Math.max(32, implicitContentHeight + topPadding + bottomPadding)
                    leftPadding: 12
                    rightPadding: 12
                    Accessible.name: option.label
                    onClicked: {
                        root.edited(option.choiceId); // qmllint disable unqualified
                        list.close();
                    }

                    contentItem: RowLayout {
                        Text {
                            Layout.fillWidth: true
                            text: option.label
                            elide: Text.ElideRight
                            color: Style.primaryText
                            font: Style.body
                        }
                        SymbolIcon {
                            objectName: "checkmark"
                            visible: option.current
                            name: "checkmark"
                            size: 11
                            color: Style.accent
                        }
                    }
                    background: Rectangle {
                        objectName: "rowFill"
                        radius: 6
                        color: option.current ? Qt.rgba(Style.accent.r, Style.accent.g, Style.accent.b, 0.13)
                                              : "transparent"
                    }
                }
            }
        }
    }
}
