// Our own window for a page or file we ship, where the desktop has no application for it: the
// page's text, selectable, and where the file is, with a button that copies the path.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.Ui

Rectangle {
    id: root

    /// The local file shown.
    required property url page
    readonly property string title: pageText.title

    // Wide enough for the help page's command lines, which do not wrap.
    implicitWidth: 760
    implicitHeight: 600
    color: Style.background

    PageText {
        id: pageText
        page: root.page
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.bottomMargin: 12
        spacing: 10

        PScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true

            TextEdit {
                objectName: "page.text"
                width: scroll.availableWidth
                padding: 20
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                textFormat: pageText.format
                text: pageText.text
                color: Style.primaryText
                selectionColor: Style.accentStrong
                font: Style.body
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            Layout.topMargin: -10
            color: Style.border
        }
        RowLayout {
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            spacing: 12

            TextEdit {
                objectName: "page.path"
                Layout.fillWidth: true
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.WrapAnywhere
                text: pageText.path
                color: Style.secondaryText
                selectionColor: Style.accentStrong
                font: Style.caption
            }
            PButton {
                objectName: "page.copyPath"
                bordered: true
                text: "Copy Path"
                onClicked: pageText.copyPath()
            }
        }
    }
}
