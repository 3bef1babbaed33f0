// A row of feature tiles on a welcome page: a symbol over a small title each.
import QtQuick
import Plinkhaven.Ui

Row {
    id: root

    required property FeatureList features

    objectName: "welcome.features"

    Repeater {
        model: root.features

        Column {
            id: tile
            required property string symbol
            required property string title
            width: 104
            spacing: 8

            SymbolIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: tile.symbol
                size: 17
                color: Style.secondaryText
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: tile.title
                color: Style.secondaryText
                font: Style.smallStrong
            }
        }
    }
}
