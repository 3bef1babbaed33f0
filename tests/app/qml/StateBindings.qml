// Binds to the app layer the way the views do; qmllint checks every name and type here.
import QtQuick
import Plinkhaven.App

Item {
    id: root

    required property AppState state

    readonly property real volume: root.state.settings.volume
    readonly property string theme: root.state.settings.theme
    readonly property real toneX: root.state.settings.keyboardTone.x
    readonly property bool paused: root.state.devices.headphonesPaused
    readonly property string output: root.state.devices.currentName
    readonly property real combo: root.state.activity.combo
    readonly property int profileRows: profiles.count
    readonly property int deviceRows: devices.count
    readonly property int recentRows: recent.count
    readonly property bool canSaveFavorite: root.state.favorites.canToggle
    readonly property bool canCheckUpdates: !!root.state.updates && root.state.updates.canCheck

    function writeVolume(value: real) {
        root.state.settings.volume = value;
    }

    function commitTheme(value: string): bool {
        return root.state.settings.commit("theme", value);
    }

    Repeater {
        id: profiles

        model: root.state.profiles

        delegate: Item {
            required property string name
            required property string color
        }
    }

    Repeater {
        id: devices

        model: root.state.devices

        delegate: Item {
            required property string uid
            required property bool headphones
        }
    }

    Repeater {
        id: recent

        model: root.state.activity

        delegate: Item {
            required property int code
        }
    }
}
