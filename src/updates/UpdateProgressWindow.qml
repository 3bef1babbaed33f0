import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The progress of a check, download or installation, with Cancel while it can be stopped.
Rectangle {
    id: root

    required property QtObject progress

    color: palette.window
    // The controls' own style keeps its light default palette; the texts follow the window's.
    readonly property color textColor: palette.windowText
    implicitWidth: 380
    implicitHeight: 132

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8

        Label {
            text: root.progress.title
            color: root.textColor
            font.bold: true
            Layout.fillWidth: true
        }
        ProgressBar {
            from: 0
            to: 1
            value: Math.max(0, root.progress.fraction)
            indeterminate: root.progress.fraction < 0
            Layout.fillWidth: true
        }
        RowLayout {
            Layout.fillWidth: true

            Label {
                text: root.progress.detail
                color: root.textColor
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Button {
                text: "Cancel"
                enabled: root.progress.cancellable
                onClicked: root.progress.cancel()
            }
        }
    }
}
