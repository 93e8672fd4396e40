"""Rows of "Fictional D1": invented schools in real American college towns.

Each conference lists its programs strongest first; the generator spreads
prestige over the conference's (top, bottom) range in that order. A fifth
field, when present, fixes a program's prestige.
"""

NAME = "Fictional D1"

# (abbrev, name, top prestige, bottom prestige, rows "School|Nickname|City|ST[|prestige]")
CONFERENCES = [
    ("ESC", "Eastern Seaboard Conference", 88, 50, """
Capital Coast University|Firebirds|Tallahassee|FL
Old North University|Foxhounds|Chapel Hill|NC
Cardinal Ridge University|Ridgebacks|Clemson|SC
Biscayne University|Barracudas|Coral Gables|FL
Triangle State University|Wolfhounds|Raleigh|NC
Bull City University|Ironclads|Durham|NC
Jefferson University|Statesmen|Charlottesville|VA
New River Polytechnic|Highlanders|Blacksburg|VA
Peachtree Institute|Engineers|Atlanta|GA
Derby City University|Thoroughbreds|Louisville|KY
Three Rivers University|Steelmen|Pittsburgh|PA
Onondaga University|Lakers|Syracuse|NY
Bay Colony College|Mariners|Chestnut Hill|MA|56
Forsyth University|Parsons|Winston-Salem|NC
Old Line University|Shellbacks|College Park|MD
Michiana University|Shamrocks|South Bend|IN
"""),
    ("DSC", "Deep South Conference", 92, 54, """
Pelican State|Pelicans|Baton Rouge|LA|92
Peninsula State University|Gladesmen|Gainesville|FL
Black Warrior University|Red Tide|Tuscaloosa|AL
Ozark State University|Timberbacks|Fayetteville|AR
Brazos Valley University|Cadets|College Station|TX
Holston University|Riflemen|Knoxville|TN
Red Clay University|Hounds|Athens|GA
Village University|War Hawks|Auburn|AL
Lafayette County University|Riverboats|Oxford|MS
Oktibbeha State University|Cowbells|Starkville|MS
Lone Star University|Armadillos|Austin|TX
Palmetto University|Gamebirds|Columbia|SC
Bluegrass University|Colts|Lexington|KY
Canadian River University|Boomers|Norman|OK
Boone County University|Muleskinners|Columbia|MO
Music City University|Troubadours|Nashville|TN
"""),
    ("CONT", "Continental Conference", 84, 48, """
South Plains University|Windriders|Lubbock|TX
Cimarron A&M|Cowpokes|Stillwater|OK
Sonoran University|Gila Monsters|Tucson|AZ
Salt River University|Scorpions|Tempe|AZ
Cowtown University|Stockmen|Fort Worth|TX
Buffalo Bayou University|Roughnecks|Houston|TX
Heart of Texas University|Rangers|Waco|TX
Queen City University|Riverbats|Cincinnati|OH
Wasatch University|Summiteers|Salt Lake City|UT
Flatirons University|Bighorns|Boulder|CO
Kaw Valley University|Free Staters|Lawrence|KS
Konza State University|Bluestems|Manhattan|KS
Prairie Tech|Twisters|Ames|IA
Monongahela University|Coal Barons|Morgantown|WV
"""),
    ("MID", "Midlands Conference", 80, 40, """
Washtenaw University|Maizemen|Ann Arbor|MI
Scioto State University|Red Oaks|Columbus|OH
Old Capitol University|Goldhawks|Iowa City|IA
Four Lakes University|Muskies|Madison|WI
Mill City University|Millers|Minneapolis|MN
Centre County University|Mountain Cats|State College|PA
Red Cedar University|Foresters|East Lansing|MI
Monroe County University|Cutters|Bloomington|IN
Wabash Polytechnic|Locomotives|West Lafayette|IN
Grand Prairie University|Prairie Kings|Champaign|IL
North Shore University|Lake Hawks|Evanston|IL
Platte State University|Sodbusters|Lincoln|NE
Raritan University|Queensmen|Piscataway|NJ
Lake Michigan University|Breakers|Chicago|IL
Motor City University|Motormen|Detroit|MI
Circle City University|Speedsters|Indianapolis|IN
Cream City University|Malters|Milwaukee|WI
"""),
    ("WPC", "Western Pacific Conference", 86, 52, """
Palo Alto University|Redtails|Stanford|CA
Westwood University|Condors|Los Angeles|CA
Cascade State University|Sawyers|Corvallis|OR
Emerald Valley University|Greenwings|Eugene|OR
Rainier University|Orcas|Seattle|WA
Golden Hills University|Grizzlies|Berkeley|CA
Palouse State University|Wheatmen|Pullman|WA
"""),
    ("HDC", "High Desert Conference", 56, 31, """
Mojave University|Rattlers|Las Vegas|NV
Rio Grande University|Sidewinders|Albuquerque|NM
Treasure Valley University|Steelheads|Boise|ID
Poudre State University|Elk|Fort Collins|CO
Truckee Meadows University|Silver Miners|Reno|NV
Cache Valley University|Honeybees|Logan|UT
Medicine Bow University|Drovers|Laramie|WY
"""),
    ("GCC", "Golden Coast Conference", 66, 34, """
Orange Grove University|Citrus Kings|Fullerton|CA
Belmont Shore University|Stingrays|Long Beach|CA
San Joaquin Hills University|Seahawks|Irvine|CA
Los Padres Polytechnic|Vaqueros|San Luis Obispo|CA
Mission Bay University|Sea Lions|San Diego|CA
Gaviota University|Surfriders|Santa Barbara|CA
Capital Valley University|Gold Rushers|Sacramento|CA
Putah Creek University|Ploughmen|Davis|CA
Box Springs University|Coyotes|Riverside|CA
Sequoia State University|Timber Wolves|Fresno|CA
Guadalupe River University|Quicksilvers|San Jose|CA
Tule University|Marsh Hawks|Stockton|CA
"""),
    ("MSN", "Mission Conference", 58, 30, """
Alamo City University|Defenders|San Antonio|TX
Balcones University|Springhawks|San Marcos|TX
Johnson Creek University|Stampede|Arlington|TX
Coastal Bend University|Sandcrabs|Corpus Christi|TX
Blackland University|Green Flash|Denton|TX
Franklin Mountains University|Desert Foxes|El Paso|TX
Palm Valley University|Palmeros|Edinburg|TX
Gateway City University|Dust Devils|Laredo|TX
Brush Country University|Brushpoppers|Kingsville|TX
"""),
    ("LLANO", "Llano Conference", 44, 26, """
Mesilla Valley University|Roadrunners|Las Cruces|NM
Big Country University|Longriders|Abilene|TX
Permian University|Drillers|Midland|TX
Concho Valley University|Tumbleweeds|San Angelo|TX
Palo Duro University|Canyoneers|Canyon|TX
"""),
    ("KEY", "Keystone Conference", 36, 16, """
Saucon University|Forgemen|Bethlehem|PA
West Branch University|Canalmen|Lewisburg|PA
Forks University|Ferrymen|Easton|PA
Schuylkill University|Rowers|Philadelphia|PA
Harris Ferry University|Rivermen|Harrisburg|PA
Conestoga University|Wagoners|Lancaster|PA
Lackawanna University|Anthracites|Scranton|PA
Berks University|Railroaders|Reading|PA
"""),
    ("GMC", "Gulf Metro Conference", 64, 36, """
Hillsborough University|Sun Rays|Tampa|FL
Orange Blossom University|Aviators|Orlando|FL
Bluff City University|Showboats|Memphis|TN
Red Mountain University|Foundrymen|Birmingham|AL
Pontchartrain University|Streetcars|New Orleans|LA
Mecklenburg University|Prospectors|Charlotte|NC
Leaf River University|Golden Pines|Hattiesburg|MS
Oil Capital University|Wildcatters|Tulsa|OK
First Coast University|Jetties|Jacksonville|FL
Port City University|Tugboats|Mobile|AL
"""),
    ("MAG", "Magnolia Conference", 68, 34, """
Waccamaw University|Riverhawks|Conway|SC
Ogeechee University|Swamp Eagles|Statesboro|GA
Vermilion University|Crawdads|Lafayette|LA
Watauga University|Frontiersmen|Boone|NC
Hampton Roads University|Admirals|Norfolk|VA
Massanutten University|Valley Hawks|Harrisonburg|VA
Kennesaw Mountain University|Cannoneers|Kennesaw|GA
Ouachita Valley University|Steamboats|Monroe|LA
Ridge State University|Ridgerunners|Jonesboro|AR
Ohio River University|Boatmen|Huntington|WV
Pike County University|Sentinels|Troy|AL
Wiregrass University|Firebrands|Valdosta|GA
Coosa Valley University|Bluecats|Jacksonville|AL
"""),
    ("XRD", "Crossroads Conference", 60, 30, """
Air Capital University|Barnstormers|Wichita|KS
Ozark Plateau University|Cavers|Springfield|MO
McLean State University|Redwings|Normal|IL
Missouri Bluffs University|Rail Barons|Omaha|NE
Pocket City University|Riverjacks|Evansville|IN
Little Egypt University|Pharaohs|Carbondale|IL
Wabash Valley University|Bridgemen|Terre Haute|IN
Illinois Valley University|Distillers|Peoria|IL
Cedar Valley University|Tractormen|Cedar Falls|IA
Porter County University|Dune Runners|Valparaiso|IN
Raccoon River University|Ringtails|Des Moines|IA
"""),
    ("PVC", "Prairie Valley Conference", 40, 18, """
North Valley University|Stormchasers|Fargo|ND
Big Sioux University|Pheasants|Brookings|SD
Westport University|Jazzmen|Kansas City|MO
Falls Park University|Quarrymen|Sioux Falls|SD
Sheyenne University|Flickertails|Grand Forks|ND
Spirit Mound University|Prairie Wolves|Vermillion|SD
Spoon River University|Poets|Macomb|IL
Great Platte University|Sandhill Cranes|Kearney|NE
Smoky Hill University|Scouts|Hays|KS
"""),
    ("LSL", "Lakeshore League", 36, 16, """
Gem City University|Kitty Hawks|Dayton|OH
Forest City University|Shoremen|Cleveland|OH
Mahoning Valley University|Ironworkers|Youngstown|OH
Clinton River University|Black Bears|Rochester Hills|MI
Summit City University|Canal Cats|Fort Wayne|IN
Nicolet University|Voyageurs|Green Bay|WI
Root River University|Kringles|Racine|WI
"""),
    ("MLC", "Mid-Lakes Conference", 46, 20, """
Tallawanda University|Red Pines|Oxford|OH
Portage Lakes University|Lightning|Kent|OH
Hocking Valley University|Bricklayers|Athens|OH
Black Swamp University|Muskrats|Bowling Green|OH
Isabella University|Lumber Barons|Mount Pleasant|MI
Celery City University|Celery Kings|Kalamazoo|MI
Rubber City University|Tiremen|Akron|OH
White River University|Glassblowers|Muncie|IN
Kishwaukee University|Barbwires|DeKalb|IL
Niagara Frontier University|Snowhawks|Buffalo|NY
"""),
    ("ACEN", "Atlantic Central Conference", 50, 24, """
James River University|Rapids|Richmond|VA
Mound City University|Archers|St. Louis|MO
Lake Norman University|Norsemen|Davidson|NC
Narragansett University|Quahogs|Kingston|RI
Occoquan University|Colonials|Fairfax|VA
Pioneer Valley University|Ironsides|Amherst|MA
Anacostia University|Senators|Washington|DC
Germantown University|Liberty Hawks|Philadelphia|PA
Rose Hill University|Maroons|The Bronx|NY
Enchanted Mountains University|Oilers|Olean|NY
Seven Hills University|Hilltoppers|Worcester|MA
Horseshoe Curve University|Trainmen|Altoona|PA
"""),
    ("TAA", "Tidewater Athletic Association", 56, 28, """
Cape Fear University|Sandpipers|Wilmington|NC
Tar River University|Buccaneers|Greenville|NC
Holy City University|Palmettos|Charleston|SC
Colonial Capital University|Redcoats|Williamsburg|VA
Alamance University|Regulators|Elon|NC
Back Bay University|Beaneaters|Boston|MA
Patapsco University|Clippers|Towson|MD
White Clay University|Red Foxes|Newark|DE
Nassau University|Oystermen|Hempstead|NY
Old Point University|Keepers|Hampton|VA
Setauket University|Whalers|Stony Brook|NY
Jersey Shore University|Boardwalkers|West Long Branch|NJ
"""),
    ("SPC", "Southern Pines Conference", 54, 24, """
Reedy River University|Textilemen|Greenville|SC
Lookout Mountain University|Choo Choos|Chattanooga|TN
Hub City University|Sparks|Spartanburg|SC
Ocmulgee University|Peaches|Macon|GA
Tri-Cities University|Moonshiners|Johnson City|TN
Valley Military Institute|Minutemen|Lexington|VA
Tuckasegee University|Brook Trout|Cullowhee|NC
French Broad University|Mountain Lions|Asheville|NC
Catawba Valley University|Ospreys|Rock Hill|SC
Chattahoochee University|River Otters|Gainesville|GA
Shoals University|Soundmen|Florence|AL
Broad River University|Hornets|Boiling Springs|NC
"""),
    ("BRC", "Blue Ridge Conference", 44, 22, """
Star City University|Stargazers|Roanoke|VA
Hill City University|Hillcats|Lynchburg|VA
Little River University|Bobcats|Radford|VA
Cave Run University|Bald Eagles|Morehead|KY
State Line University|Racers|Bristol|TN
Coalfield University|Black Diamonds|Beckley|WV
East River University|Ridgemen|Bluefield|WV
Cumberland Gap University|Pioneers|Harrogate|TN
"""),
    ("PIED", "Piedmont Conference", 40, 19, """
Furniture City University|Cabinetmakers|High Point|NC
Gate City University|Gatekeepers|Greensboro|NC
Harnett University|Muleteers|Buies Creek|NC
Foothills University|Hickories|Hickory|NC
Cabarrus University|Thunder|Concord|NC
Yadkin University|Rail Hawks|Salisbury|NC
Crowders Mountain University|Spinners|Gastonia|NC
Cowpens University|Militia|Gaffney|SC
Enoree University|Bluestockings|Clinton|SC
"""),
    ("RVC", "River Valley Conference", 40, 20, """
Upper Cumberland University|Fiddlers|Cookeville|TN
Jackson Purchase University|Walleyes|Murray|KY
Barren River University|Bluegills|Bowling Green|KY
Boonesborough University|Longrifles|Richmond|KY
Cape Rock University|River Eagles|Cape Girardeau|MO
Pulaski University|Diamond Jacks|Little Rock|AR
Metro East University|Bluffmen|Edwardsville|IL
Cumberland Bend University|Troopers|Clarksville|TN
Coles County University|Railsplitters|Charleston|IL
Obion University|Bottomlanders|Martin|TN
"""),
    ("BAYOU", "Bayou Conference", 50, 22, """
Tangipahoa University|Swamp Lions|Hammond|LA
Lincoln Parish University|Pinewoods|Ruston|LA
Piney Woods University|Loggers|Nacogdoches|TX
Walker County University|Wardens|Huntsville|TX
Lafourche University|Sugar Kings|Thibodaux|LA
Cane River University|Cane Cutters|Natchitoches|LA
Calcasieu University|Corsairs|Lake Charles|LA
Spindletop University|Oil Barons|Beaumont|TX
Ark-La-Tex University|Captains|Shreveport|LA
Gulf Island University|Sea Turtles|Galveston|TX
Terrebonne University|Shrimpers|Houma|LA
Rapides University|Bluebirds|Alexandria|LA
"""),
    ("NPL", "Northern Plains League", 30, 15, """
Blue Earth University|Paddlers|Mankato|MN
Upper Mississippi University|Stonecutters|Saint Cloud|MN
Arrowhead University|Freighters|Duluth|MN
Headwaters University|Lumberkings|Bemidji|MN
Souris Valley University|Blizzard|Minot|ND
Brown County University|Prairie Hawks|Aberdeen|SD
"""),
    ("GRAN", "Granite Conference", 34, 16, """
Penobscot University|Moose|Orono|ME
Oyster River University|Catamounts|Durham|NH
Winooski University|Lake Monsters|Burlington|VT
Empire Capital University|Patroons|Albany|NY
Spindle City University|Millworkers|Lowell|MA
Triple Cities University|Carousels|Binghamton|NY
"""),
    ("OCL", "Old Colony League", 42, 20, """
Charles River University|Oarsmen|Cambridge|MA
Elm City University|Blue Elms|New Haven|CT
Finger Lakes University|Falconers|Ithaca|NY
Millstone University|Old Guard|Princeton|NJ
College Hill University|Lamplighters|Providence|RI
Upper Valley University|Evergreens|Hanover|NH
Morningside Heights University|Skyliners|Manhattan|NY
Berkshire University|Mountaineers|Williamstown|MA
"""),
    ("HVC", "Hudson Valley Conference", 36, 14, """
Mid-Hudson University|Sloopers|Poughkeepsie|NY
Sound Shore University|Stags|Fairfield|CT
Echo Bay University|Seagulls|New Rochelle|NY
Sleeping Giant University|Giants|Hamden|CT
Delaware Park University|Griffins|Buffalo|NY
Paulus Hook University|Liberty Lions|Jersey City|NJ
Catoctin University|Mounties|Emmitsburg|MD
Mercer County University|Crossers|Lawrenceville|NJ
Collar City University|Ironmasters|Troy|NY
Cataract University|Daredevils|Niagara Falls|NY
Hudson Palisades University|Palisaders|Yonkers|NY
Storm King University|Thunderbirds|Newburgh|NY
Shawangunk University|Climbers|New Paltz|NY
"""),
    ("HARB", "Harbor Conference", 28, 13, """
Gowanus University|Trolley Dodgers|Brooklyn|NY
Charter Oak University|Acorns|Hartford|CT
Park City University|Ringmasters|Bridgeport|CT
Ironbound University|Bears|Newark|NJ
Narrows University|Ferryhawks|Staten Island|NY
Hardware City University|Toolmakers|New Britain|CT
Great Falls University|Silkmen|Paterson|NJ
Hackensack River University|Meadowlarks|Teaneck|NJ
"""),
    ("FED", "Federal League", 36, 16, """
Severn University|Sailors|Annapolis|MD
Potomac Heights University|Generals|Arlington|VA
Charm City University|Crabbers|Baltimore|MD
Monocacy University|Spires|Frederick|MD
Old Town University|Lanterns|Alexandria|VA
Patuxent University|Raptors|Bowie|MD
"""),
    ("CHES", "Chesapeake Conference", 20, 12, """
Patterson Park University|Harbor Bears|Baltimore|MD
Elizabeth River University|Navigators|Norfolk|VA
LeDroit Park University|Monuments|Washington|DC
First State University|Blue Herons|Dover|DE
Eastern Shore State|Skipjacks|Princess Anne|MD|8
"""),
    ("DELTA", "Delta Conference", 30, 13, """
Scotlandville University|Golden Horns|Baton Rouge|LA
Third Ward University|Cyclones|Houston|TX
Frenchtown University|Storm|Tallahassee|FL
Pearl Valley University|Thunderbolts|Jackson|MS
Rocket City University|Rockets|Huntsville|AL
River Region University|Marchers|Montgomery|AL
Waller County University|Stallions|Prairie View|TX
Pine Hills University|Tigers|Grambling|LA
Arkansas Delta University|Lions|Pine Bluff|AR
Leflore University|Bluesmen|Itta Bena|MS
Bolivar County University|Gamblers|Cleveland|MS
Sunflower River University|Sunflowers|Clarksdale|MS
"""),
]

# Rows whose every value is fixed.
FIXED = {
    "Bay Colony College": (42.335, -71.168, 56, "#E04E39", "#FFFFFF"),
    "Pelican State": (30.413, -91.180, 92, "#9D2235", "#FFC72C"),
    "Eastern Shore State": (38.209, -75.683, 8, "#E04E39", "#E8E3D3"),
}

NAMING = {}
