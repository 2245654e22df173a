#!/usr/bin/env python3
"""Writes the scripted player journeys content/autopilot/journey-*.txt.

A journey walks the menu by its buttons and rides levels with their autopilot presses, so the
level part is copied from content/autopilot/levelNN.txt: run this again after re-recording an
autopilot ride (tools/record_autopilot) or renaming a menu button.

    python3 tools/make_journeys.py
"""
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
AUTOPILOT = os.path.join(ROOT, "content", "autopilot")

MENU_SCENE = 2
LEVEL_ONE_SCENE = 3


def ride(level):
    """The press lines of a level's autopilot ride, without its comments."""
    with open(os.path.join(AUTOPILOT, "level%02d.txt" % level)) as f:
        return [line.rstrip("\n") for line in f if line.strip() and not line.lstrip().startswith("#")]


def click_when_shown(path, wait=0.5):
    return ["at shown " + path, "%.1f click %s" % (wait, path)]


def first_bike():
    lines = [
        "# A new player's first ride: the garage opens on the first bike, which is ridden; free ride,",
        "# page 1, level 1 ridden to the finish with its autopilot presses, and home to the menu.",
        "# Play it on a fresh data folder:",
        "#   ridgeflip --headless --data-dir D --input content/autopilot/journey-first-bike.txt",
        "# (written by tools/make_journeys.py)",
    ]
    lines += click_when_shown("MenuPanel/Play", 1.0)
    lines += click_when_shown("BikeSelection/Ride")
    # The first ride tells the player how the race mode opens.
    lines += click_when_shown("MultiplayerPopup/MultiplayerPopupCard/RaceNoticeOk")
    lines += click_when_shown("CombinedModeSelection/FreeRide")
    lines += click_when_shown("FreeModeSelection/FreePage1")
    lines += click_when_shown("Slot1/Level1")
    lines += ["at scene %d" % LEVEL_ONE_SCENE] + ride(1)
    lines += click_when_shown("LevelCompletepanel/Card/Home", 1.0)
    lines += ["at scene %d" % MENU_SCENE, "at shown MenuPanel/Play"]
    return lines


def buy_bike():
    lines = [
        "# Buying the second bike: the garage, one bike on, bought with coins and ridden.",
        "# Needs 500 coins in the store, e.g. after journey-first-bike.txt on the same data folder:",
        "#   ridgeflip --headless --data-dir D --input content/autopilot/journey-buy-bike.txt",
        "# (written by tools/make_journeys.py)",
    ]
    lines += click_when_shown("MenuPanel/Play", 1.0)
    lines += click_when_shown("BikeSelection/Browse/Next")
    lines += click_when_shown("BikeSelection/Buy")
    lines += click_when_shown("BikeSelection/Ride")
    lines += ["at shown CombinedModeSelection/FreeRide"]
    return lines


def daily_reward():
    claim = "DailyPanel/DailyPanelCard/ClaimReward"
    lines = [
        "# Claiming the day-1 reward: on a new player's first visit the daily panel opens over the",
        "# menu; its claim pays 1000 coins and the first bike, and the countdown to day 2 starts.",
        "# Play it on a fresh data folder:",
        "#   ridgeflip --headless --data-dir D --input content/autopilot/journey-daily-reward.txt",
        "# (written by tools/make_journeys.py)",
        "at scene %d" % MENU_SCENE,
    ]
    lines += click_when_shown(claim)
    lines += ["at shown DailyPanel/DailyPanelCard/NextReward"]
    lines += click_when_shown("DailyPanel/DailyPanelCard/DailyClose", 1.0)
    lines += ["at shown MenuPanel/Play"]
    return lines


def buy_handlebar():
    lines = [
        "# Customising the first bike: the garage, the customise view, the drag bar bought with coins",
        "# and seen on the bike, back to the garage ready to ride it.",
        "# Needs 2000 coins in the store:",
        "#   ridgeflip --headless --data-dir D --input content/autopilot/journey-buy-handlebar.txt",
        "# (written by tools/make_journeys.py)",
    ]
    lines += click_when_shown("MenuPanel/Play", 1.0)
    lines += click_when_shown("BikeSelection/Customise")
    lines += click_when_shown("PartTabs/HandleTab")
    lines += click_when_shown("HandleVariants/Handle3")
    lines += click_when_shown("ConfirmDialog/ConfirmDialogCard/ConfirmYes")
    lines += click_when_shown("Customisation/CustomBack", 1.0)
    lines += ["at shown BikeSelection/Ride"]
    return lines


def music_off():
    music = "SettingsPanel/SettingsPanelCard/Music/"
    lines = [
        "# Turning the music off in the settings: the note beside the music slider silences it, the",
        "# silent volume is stored, and the next start of the game finds the music off. Play it twice",
        "# on the same data folder:",
        "#   ridgeflip --headless --data-dir D --input content/autopilot/journey-music-off.txt",
        "# (written by tools/make_journeys.py)",
        "at scene %d" % MENU_SCENE,
        # Before the daily offer comes up over the menu; the note waits for the settings the menu
        # reads back two seconds after it starts.
        "0.5 click MenuPanel/Settings",
    ]
    lines += click_when_shown(music + "MusicMute", 2.0)
    lines += click_when_shown("SettingsPanel/SettingsPanelCard/SettingsBack")
    lines += ["at shown MenuPanel/Play"]
    return lines


def main():
    for name, lines in (("journey-first-bike.txt", first_bike()), ("journey-buy-bike.txt", buy_bike()),
                        ("journey-daily-reward.txt", daily_reward()),
                        ("journey-buy-handlebar.txt", buy_handlebar()),
                        ("journey-music-off.txt", music_off())):
        with open(os.path.join(AUTOPILOT, name), "w") as f:
            f.write("\n".join(lines) + "\n")
        print("wrote content/autopilot/" + name)


if __name__ == "__main__":
    main()
