// A settings row with a slider and its value text. Given a `field` of the settings it shows and
// commits that field, with the field's range, step and format; otherwise it shows `value` within
// `from` and `to` and the caller commits on edited(). Either way the slider keeps following the
// value.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

SettingRow {
    id: root

    property SettingsFields settings
    /// The ranged field of `settings` this row shows and commits, by name.
    property string field
    readonly property fieldRange range: root.settings !== null ? root.settings.range(root.field) : root.noRange
    /// The range of a row without settings: 0 to 1 and no format.
    property fieldRange noRange
    property real value: root.field !== "" && root.settings !== null ? root.settings[root.field] : 0
    property real from: root.range.from
    property real to: root.range.to
    /// The field's natural step, one press of an arrow key; a whole-number field commits whole
    /// numbers only.
    readonly property real step: root.range.step
    /// "percent", "keys", "seconds", "scale", or any other code for a whole number.
    property string format: root.range.format !== "" ? root.range.format : "number"
    readonly property string formatted: SettingsFormat.value(value, format)
    readonly property alias control: slider

    signal edited(real value)

    objectName: root.field
    titleFills: false
    detailBelow: true
    spacing: 12
    onEdited: (moved) => {
        if (root.field !== "")
            root.settings.commit(root.field, root.range.whole ? Math.round(moved) : moved);
    }

    Item {
        Layout.fillWidth: true
        Layout.minimumWidth: 12
    }
    RowLayout {
        spacing: 8

        SymbolIcon {
            objectName: "speaker"
            visible: root.title === "Volume"
            name: "speaker.fill"
            size: 10
            color: Style.secondaryText
        }
        PSlider {
            id: slider
            objectName: "slider"
            Layout.minimumWidth: 140
            Layout.preferredWidth: 200
            Layout.maximumWidth: 240
            Layout.fillWidth: true
            from: root.from
            to: root.to
            stepSize: root.step
            value: root.value
            accessibleValue: root.formatted
            Accessible.name: root.title
            onEdited: (moved) => root.edited(moved)
        }
        SymbolIcon {
            objectName: "speaker"
            visible: root.title === "Volume"
            name: "speaker.wave.2.fill"
            size: 10
            color: Style.secondaryText
        }
    }
    Text {
        objectName: "value"
        Layout.minimumWidth: 46
        horizontalAlignment: Text.AlignRight
        text: root.formatted
        color: Style.accent
        font: Style.valueMedium
    }
}
