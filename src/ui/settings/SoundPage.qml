// Placeholder for the Sound page until it is built.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

ColumnLayout {
    required property AppState state

    objectName: "settings.page.sound"
    spacing: 16

    SettingsCard {
        Text {
            Layout.fillWidth: true
            Layout.margins: 16
            text: "The Sound page is on its way."
            wrapMode: Text.Wrap
            color: Style.secondaryText
            font.family: Style.fontFamily
            font.pixelSize: 13
        }
    }
}
