// The explanation under a settings row's title: small, secondary, wrapping as far as it needs.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.Ui

Text {
    objectName: "detail"
    Layout.fillWidth: true
    wrapMode: Text.Wrap
    color: Style.secondaryText
    font: Style.detail
    // Two points more between lines than the font's own spacing.
    lineHeightMode: Text.FixedHeight
    lineHeight: fontInfo.pixelSize * 1.2 + 2
}
