"""The eight race courses (race levels 1-8), described like the free-ride courses in
make_levels.py: a name, a palette and the riding line as a list of shapes. Race 2 is the night
race. These first lines are simple stand-in lines so the race scenes can be generated and ridden;
each race gets its own line and obstacles as the courses are designed."""

RACES = {
    n: dict(name=name, palette=palette, stars=60, timer=120, course=[
        ("flat", 30),
        ("hill", 40, 1.5),
        ("flat", 14),
        ("checkpoint",),
        ("kicker", 6, 12), ("flat", 1.5), ("landing", 9, 10),
        ("flat", 20),
        ("hill", 40, 1.2),
        ("flat", 14),
        ("checkpoint",),
        ("slope", 40, 2.5),
        ("flat", 16),
        ("slope", 40, -2.5),
        ("flat", 20),
        ("finish_line",),
    ])
    for n, name, palette in [
        (1, "Race 1", "meadow"),
        (2, "Race 2", "moonlight"),
        (3, "Race 3", "canyon"),
        (4, "Race 4", "autumn"),
        (5, "Race 5", "glacier"),
        (6, "Race 6", "sunset"),
        (7, "Race 7", "mesa"),
        (8, "Race 8", "thunder"),
    ]
}
