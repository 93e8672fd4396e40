"""Rows of "The Fifty" (one team per state) and "The Hundred" (two per state).

Each state: code, name, its first city (home of the team named after the
state), a second city (home of "<State> State" in The Hundred), the two
nicknames, its conference in The Fifty and in The Hundred.
"""

STATES = """
AL|Alabama|Birmingham|Montgomery|Yellowhammers|Boll Weevils|MAG|GULF
AK|Alaska|Anchorage|Fairbanks|Kodiaks|Glaciers|FRONT|PACRIM
AZ|Arizona|Phoenix|Tucson|Cactus Wrens|Gila Monsters|FRONT|SUN
AR|Arkansas|Little Rock|Fayetteville|Travelers|Ozarks|MAG|RED
CA|California|Los Angeles|Sacramento|Redwoods|Condors|FRONT|SUN
CO|Colorado|Denver|Colorado Springs|Fourteeners|Miners|FRONT|PLAINS
CT|Connecticut|Hartford|New Haven|Nutmeggers|Charter Oaks|LIB|EMPIRE
DE|Delaware|Wilmington|Dover|Diamonds|Blue Hens|MAG|EMPIRE
FL|Florida|Miami|Orlando|Manatees|Flamingos|MAG|GULF
GA|Georgia|Atlanta|Savannah|Peaches|Thrashers|MAG|GULF
HI|Hawaii|Honolulu|Hilo|Volcanoes|Surfers|FRONT|PACRIM
ID|Idaho|Boise|Pocatello|Spuds|Steelheads|FRONT|PACRIM
IL|Illinois|Chicago|Springfield|Railsplitters|Prairie Fire|HEART|LAKES
IN|Indiana|Indianapolis|Fort Wayne|Racers|Limestoners|HEART|LAKES
IA|Iowa|Des Moines|Cedar Rapids|Corn Kings|Twisters|HEART|NSTAR
KS|Kansas|Wichita|Topeka|Sunflowers|Wheat Kings|HEART|PLAINS
KY|Kentucky|Louisville|Lexington|Colonels|Thoroughbreds|MAG|LAKES
LA|Louisiana|New Orleans|Baton Rouge|Pelicans|Crawfish|MAG|RED
ME|Maine|Portland|Bangor|Lobstermen|Puffins|LIB|YANKEE
MD|Maryland|Baltimore|Annapolis|Blue Crabs|Skipjacks|MAG|TIDE
MA|Massachusetts|Boston|Worcester|Pilgrims|Whalers|LIB|YANKEE
MI|Michigan|Detroit|Grand Rapids|Great Lakers|Motormen|HEART|LAKES
MN|Minnesota|Minneapolis|Duluth|Loons|Lumberjacks|HEART|NSTAR
MS|Mississippi|Jackson|Gulfport|Riverboats|Catfish|MAG|GULF
MO|Missouri|Kansas City|St. Louis|Mules|Showmen|HEART|RED
MT|Montana|Billings|Missoula|Elk|Cutthroats|FRONT|PLAINS
NE|Nebraska|Omaha|Lincoln|Prairie Dogs|Sandhill Cranes|HEART|PLAINS
NV|Nevada|Las Vegas|Reno|Silver Stars|Desert Foxes|FRONT|SUN
NH|New Hampshire|Manchester|Concord|Granites|Moose|LIB|YANKEE
NJ|New Jersey|Newark|Trenton|Shoremen|Boardwalkers|LIB|EMPIRE
NM|New Mexico|Albuquerque|Las Cruces|Roadrunners|Zias|FRONT|SUN
NY|New York|New York|Albany|Empires|Adirondacks|LIB|EMPIRE
NC|North Carolina|Charlotte|Raleigh|Longleafs|Pirates|MAG|TIDE
ND|North Dakota|Fargo|Bismarck|Flickertails|Badlanders|HEART|NSTAR
OH|Ohio|Columbus|Cleveland|Aviators|Ironmen|HEART|LAKES
OK|Oklahoma|Oklahoma City|Tulsa|Boomers|Wildcatters|MAG|RED
OR|Oregon|Portland|Eugene|Pioneers|Loggers|FRONT|PACRIM
PA|Pennsylvania|Philadelphia|Pittsburgh|Keystones|Quakers|LIB|EMPIRE
RI|Rhode Island|Providence|Newport|Reds|Anchormen|LIB|YANKEE
SC|South Carolina|Columbia|Charleston|Palmettos|Marsh Tackies|MAG|GULF
SD|South Dakota|Sioux Falls|Rapid City|Pheasants|Coyotes|HEART|NSTAR
TN|Tennessee|Nashville|Memphis|Walkers|Smokies|MAG|TIDE
TX|Texas|Houston|Dallas|Lone Stars|Armadillos|MAG|RED
UT|Utah|Salt Lake City|Provo|Beehives|Arches|FRONT|SUN
VT|Vermont|Burlington|Montpelier|Morgans|Catamounts|LIB|YANKEE
VA|Virginia|Richmond|Norfolk|Cardinals|Colonials|MAG|TIDE
WA|Washington|Seattle|Spokane|Evergreens|Orcas|FRONT|PACRIM
WV|West Virginia|Charleston|Morgantown|Highlanders|Coal Miners|MAG|TIDE
WI|Wisconsin|Milwaukee|Madison|Dairymen|Muskies|HEART|NSTAR
WY|Wyoming|Cheyenne|Casper|Broncs|Pronghorns|FRONT|PLAINS
"""

FIFTY_NAME = "The Fifty"
FIFTY_CONFERENCES = [
    ("LIB", "Liberty Conference"),
    ("HEART", "Heartland Conference"),
    ("MAG", "Magnolia Conference"),
    ("FRONT", "Frontier Conference"),
]
FIFTY_FIXED = {
    "California": (34.019, -118.411, 92, "#1F5E3B", "#F2EFE6"),
    "Vermont": (44.492, -73.239, 12, "#D2477A", "#F2EFE6"),
}
FIFTY_NAMING = {
    "series": "Fifty Classic",
    "series_short": "Classic",
    "series_trip": "Classic",
    "finals": "Classic Finals",
    "all_american": "All-Fifty",
}

HUNDRED_NAME = "The Hundred"
HUNDRED_CONFERENCES = [
    ("SUN", "Sun Country Conference"),
    ("RED", "Red River Conference"),
    ("GULF", "Gulf Coast Conference"),
    ("EMPIRE", "Empire Conference"),
    ("LAKES", "Great Lakes Conference"),
    ("TIDE", "Tidewater Conference"),
    ("PACRIM", "Pacific Rim Conference"),
    ("YANKEE", "Yankee Conference"),
    ("NSTAR", "North Star Conference"),
    ("PLAINS", "High Plains Conference"),
]
HUNDRED_FIXED = {
    "California": (34.019, -118.411, 92, "#11787A", "#F1C232"),
    "Wyoming State": (42.842, -106.321, 6, "#B5541C", "#111111"),
}
HUNDRED_NAMING = {
    "series": "Century Series",
    "series_short": "Century Series",
    "series_trip": "Century Series",
    "finals": "Century Finals",
    "all_american": "All-Century",
}

# Cities the hometown table does not hold, placed by hand.
EXTRA_CITIES = {
    ("New York", "NY"): (40.663, -73.939, 8_336_817),
}
