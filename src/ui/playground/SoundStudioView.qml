// Placeholder for the sound playground until it is built.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

ColumnLayout {
    required property AppState state

    objectName: "settings.page.playground"
    spacing: 16

    SettingsCard {
        Text {
            Layout.fillWidth: true
            Layout.margins: 16
            text: "The playground is on its way."
            wrapMode: Text.Wrap
            color: Style.secondaryText
            font.family: Style.fontFamily
            font.pixelSize: 13
        }
    }
}
