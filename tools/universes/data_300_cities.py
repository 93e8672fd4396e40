"""Rows of "300 Cities": one team for each of 300 American cities.

Rows are "City|ST|Nickname" (the school is named after its city) or
"School|City|ST|Nickname" where it is not. Prestige follows the city's size.
"""

NAME = "300 Cities"

CONFERENCES = [
    ("EMPIRE", "Empire Conference", """
New York|NY|Gothams
Brooklyn|NY|Bridegrooms
Queens|NY|Rockaways
Bronx|The Bronx|NY|Rhinos
Staten Island|NY|Ferrymen
Yonkers|NY|Elevators
New Rochelle|NY|Huguenots
Mount Vernon|NY|Nighthawks
White Plains|NY|Continentals
Albany|NY|Patroons
Schenectady|NY|Electrics
Poughkeepsie|NY|Sloopers
"""),
    ("SUNSET", "Sunset Conference", """
Los Angeles|CA|Sunsets
Long Beach|CA|Breakwaters
Anaheim|CA|Vinelanders
Santa Ana|CA|Winds
Irvine|CA|Ranchers
San Diego|CA|Torreys
Pasadena|CA|Roses
Burbank|CA|Moguls
Torrance|CA|Blue Wave
Huntington Beach|CA|Longboards
Chula Vista|CA|Olympians
Honolulu|HI|Islanders
"""),
    ("LAKES", "Great Lakes Conference", """
Chicago|IL|Whales
Detroit|MI|Motors
Milwaukee|WI|Brewmasters
Indianapolis|IN|Hoosiers
Gary|IN|Steelmen
Grand Rapids|MI|Chairmakers
Lansing|MI|Statesmen
Flint|MI|Vehicles
Ann Arbor|MI|Maize
Green Bay|WI|Voyageurs
South Bend|IN|Studebakers
Rockford|IL|Peaches
"""),
    ("GULF", "Gulf Coast Conference", """
Houston|TX|Buffaloes
New Orleans|LA|Crescents
Mobile|AL|Mariners
Corpus Christi|TX|Sharks
Galveston|TX|Pirates
Beaumont|TX|Exporters
Pensacola|FL|Aviators
Baton Rouge|LA|Red Sticks
Lake Charles|LA|Privateers
Gulfport|MS|Shrimpers
Biloxi|MS|Oystercatchers
Lafayette|LA|Zydeco
"""),
    ("DESERT", "Desert Conference", """
Phoenix|AZ|Firebirds
Tucson|AZ|Toros
Mesa|AZ|Saguaros
Chandler|AZ|Ostriches
Scottsdale|AZ|Stallions
Glendale|AZ|Javelinas
Tempe|AZ|Dust Devils
Yuma|AZ|Territorials
Flagstaff|AZ|Stargazers
Albuquerque|NM|Dukes
El Paso|TX|Diablos
Las Cruces|NM|Vaqueros
"""),
    ("HILL", "Hill Country Conference", """
Austin|TX|Bats
San Antonio|TX|Riverwalkers
Round Rock|TX|Outlaws
San Marcos|TX|Springers
New Braunfels|TX|Tubers
Georgetown|TX|Gunslingers
Killeen|TX|Troopers
Temple|TX|Railroaders
Waco|TX|Wranglers
Kerrville|TX|Hill Riders
Laredo|TX|Gateways
College Station|TX|Cadets
"""),
    ("MOJAVE", "Mojave Conference", """
Las Vegas|NV|Neons
Henderson|NV|Dam Builders
North Las Vegas|NV|High Rollers
Lancaster|CA|Test Pilots
Palmdale|CA|Rocketeers
Victorville|CA|Mavericks
Hesperia|CA|Jackrabbits
Barstow|CA|Desert Rats
Lake Havasu City|AZ|Bridgemen
Bullhead City|AZ|Paddlewheelers
Palm Springs|CA|Fairways
Indio|CA|Dates
"""),
    ("TRINITY", "Trinity Conference", """
Dallas|TX|Steers
Fort Worth|TX|Cats
Arlington|TX|Coasters
Plano|TX|Balloons
Garland|TX|Owls
Irving|TX|Grackles
Grand Prairie|TX|Pilots
McKinney|TX|Cotton Kings
Frisco|TX|Railmen
Denton|TX|Armadillos
Mesquite|TX|Rodeos
Carrollton|TX|Coyotes
"""),
    ("SUN", "Sunshine Conference", """
Jacksonville|FL|Tars
Tampa|FL|Smokers
Orlando|FL|Orange Blossoms
St. Petersburg|FL|Pelicans
Tallahassee|FL|Live Oaks
Gainesville|FL|G-Men
Clearwater|FL|Bombers
Lakeland|FL|Swans
Daytona Beach|FL|Drivers
Ocala|FL|Colts
Sarasota|FL|Big Tops
Melbourne|FL|Launchers
"""),
    ("VALLEY", "Central Valley Conference", """
Sacramento|CA|Solons
Fresno|CA|Raisin Kings
Bakersfield|CA|Derricks
Stockton|CA|Mudvillers
Modesto|CA|Cruisers
Visalia|CA|Sequoias
Merced|CA|Yosemites
Chico|CA|Almonds
Redding|CA|Sundials
Elk Grove|CA|Elk
Turlock|CA|Dairymen
Roseville|CA|Switchmen
"""),
    ("PIEDMONT", "Piedmont Conference", """
Charlotte|NC|Gold Miners
Atlanta|GA|Peachtrees
Raleigh|NC|Capitals
Greensboro|NC|Patriots
Durham|NC|Tobacco Kings
Winston-Salem|NC|Twins
Greenville|SC|Spinners
Columbia|SC|Comets
Spartanburg|SC|Sparks
Athens|GA|Red Clays
High Point|NC|Chairmen
Asheville|NC|Highlanders
"""),
    ("ERIE", "Erie Conference", """
Columbus|OH|Navigators
Cleveland|OH|Spiders
Pittsburgh|PA|Alleghenys
Buffalo|NY|Blizzard
Toledo|OH|Glassmen
Rochester|NY|Shutterbugs
Akron|OH|Rubbermen
Syracuse|NY|Salt Kings
Erie|PA|Lakers
Youngstown|OH|Puddlers
Canton|OH|Bulldogs
Utica|NY|Knitters
"""),
    ("GATE", "Golden Gate Conference", """
San Jose|CA|Quicksilvers
San Francisco|CA|Seals
Oakland|CA|Oaks
Fremont|CA|Pathfinders
Hayward|CA|Shoreliners
Sunnyvale|CA|Apricots
Santa Rosa|CA|Redwoods
Concord|CA|Clippers
Santa Clara|CA|Chipmakers
Vallejo|CA|Admirals
Berkeley|CA|Hillsiders
Santa Cruz|CA|Breakers
"""),
    ("CASCADE", "Cascade Conference", """
Seattle|WA|Rainiers
Portland|OR|Beavers
Tacoma|WA|Tigers
Spokane|WA|Lilacs
Vancouver|WA|Columbians
Bellevue|WA|Evergreens
Eugene|OR|Timbermen
Salem|OR|Cherries
Everett|WA|Jetliners
Yakima|WA|Hops
Olympia|WA|Oysters
Anchorage|AK|Sourdoughs
"""),
    ("RANGE", "Front Range Conference", """
Denver|CO|Grizzlies
Colorado Springs|CO|Pikes
Aurora|CO|Sentinels
Fort Collins|CO|Cutthroats
Lakewood|CO|Trolleys
Thornton|CO|Roughriders
Arvada|CO|Prospectors
Westminster|CO|Chimes
Pueblo|CO|Bessemers
Boulder|CO|Flatirons
Greeley|CO|Spuds
Cheyenne|WY|Cowpunchers
"""),
    ("PLAINS", "Plains Conference", """
Oklahoma City|OK|89ers
Kansas City|MO|Monarchs
Omaha|NE|Rails
Tulsa|OK|Oilers
Wichita|KS|Aeros
St. Louis|MO|Brown Stockings
Lincoln|NE|Prairie Dogs
Des Moines|IA|Demons
Lubbock|TX|Hubbers
Amarillo|TX|Cattlemen
Norman|OK|Landrunners
Topeka|KS|Sunflowers
"""),
    ("CUMBERLND", "Cumberland Conference", """
Nashville|TN|Volunteers
Louisville|KY|Colonels
Cincinnati|OH|Red Stockings
Lexington|KY|Thoroughbreds
Knoxville|TN|Smokies
Chattanooga|TN|Choo-Choos
Clarksville|TN|Riverhawks
Murfreesboro|TN|Stones
Evansville|IN|Triplets
Johnson City|TN|Soldiers
Bowling Green|KY|Corvettes
Huntington|WV|Boatmen
"""),
    ("TIDE", "Tidewater Conference", """
Washington|DC|Senators
Baltimore|MD|Terrapins
Virginia Beach|VA|Beachcombers
Norfolk|VA|Fleet
Chesapeake|VA|Canalmen
Richmond|VA|Virginians
Newport News|VA|Shipbuilders
Hampton|VA|Astronauts
Savannah|GA|Sand Gnats
Charleston|SC|Palmettos
Wilmington|NC|Azaleas
Annapolis|MD|Sailors
"""),
    ("YANKEE", "Yankee Conference", """
Boston|MA|Beaneaters
Worcester|MA|Ruby Legs
Providence|RI|Grays
Springfield|MA|Armorers
Bridgeport|CT|Barnums
New Haven|CT|Elms
Hartford|CT|Dark Blues
Stamford|CT|Commuters
Manchester|NH|Amoskeags
Lowell|MA|Weavers
Burlington|VT|Champs
Bangor|ME|Woodsmen
"""),
    ("DELTA", "Delta Conference", """
Memphis|TN|Chicks
Birmingham|AL|Vulcans
Jackson|MS|Magnolias
Shreveport|LA|Sports
Little Rock|AR|Travelers
Fort Smith|AR|Marshals
Jonesboro|AR|Ridgers
Monroe|LA|Bayou Kings
Hattiesburg|MS|Longleafs
Tupelo|MS|Kings
Pine Bluff|AR|Judges
Vicksburg|MS|Ironclads
"""),
    ("NSTAR", "North Star Conference", """
Minneapolis|MN|Millers
Saint Paul|MN|Winter Kings
Madison|WI|Lakemen
Sioux Falls|SD|Quarriers
Fargo|ND|Frost
Duluth|MN|Ore Dockers
Rapid City|SD|Presidents
Saint Cloud|MN|Granite
Eau Claire|WI|Loggers
Bismarck|ND|Riverboats
Grand Forks|ND|Nodaks
La Crosse|WI|Steamers
"""),
    ("CORAL", "Coral Conference", """
Miami|FL|Flamingos
Hialeah|FL|Racers
Fort Lauderdale|FL|Venetians
Pembroke Pines|FL|Egrets
Hollywood|FL|Stars
Miramar|FL|Mirages
Coral Springs|FL|Reef Sharks
West Palm Beach|FL|Sailfish
Boca Raton|FL|Boaters
Fort Myers|FL|Edisons
Naples|FL|Mangroves
Key West|FL|Conchs
"""),
    ("HARBOR", "Harbor Conference", """
Philadelphia|PA|Keystones
Newark|NJ|Bears
Jersey City|NJ|Skeeters
Paterson|NJ|Silk Sox
Elizabeth|NJ|Resolutes
Allentown|PA|Liberty Bells
Camden|NJ|Victors
Trenton|NJ|Crossers
Bayonne|NJ|Tankers
Hoboken|NJ|Elysians
Dover|DE|Hens
Atlantic City|NJ|Boardwalks
"""),
    ("INLAND", "Inland Conference", """
Riverside|CA|Navels
San Bernardino|CA|Arrowheads
Fontana|CA|Steelhands
Moreno Valley|CA|Starlifters
Ontario|CA|Wingmen
Rancho Cucamonga|CA|Grapepickers
Corona|CA|Crowns
Pomona|CA|Orchardmen
Temecula|CA|Stagecoaches
Murrieta|CA|Mustangs
Redlands|CA|Groves
Hemet|CA|Valley Hawks
"""),
    ("BASIN", "Great Basin Conference", """
Salt Lake City|UT|Bees
Reno|NV|Silver Sox
Boise|ID|Russets
Provo|UT|Peaks
Ogden|UT|Golden Spikes
Sparks|NV|Nuggets
Carson City|NV|Silver Dollars
Elko|NV|Buckaroos
Pocatello|ID|Marmots
Idaho Falls|ID|Atoms
Saint George|UT|Red Rocks
Logan|UT|Canyoneers
"""),
]

FIXED = {
    "New York": (40.663, -73.939, 92, "#7BAFD4", "#111111"),
    "Los Angeles": (34.019, -118.411, 90, "#2E8B3E", "#F2EFE6"),
}

NAMING = {
    "series": "Metro Series",
    "series_short": "Metro Series",
    "series_trip": "Metro Series",
    "finals": "Metro Finals",
    "all_american": "All-Metro",
}
