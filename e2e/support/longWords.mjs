// A universe whose names are long single words, with no point to break them at: the
// fifty-program league renamed, saved among the player's universes. Its first schools (by
// prestige, so one of them is chosen first) and the first conference take the long names.
export const longWord = (stem, letters) => stem.repeat(Math.ceil(letters / stem.length)).slice(0, letters);

export const longUniverse = {
  name: longWord('Megaconglomerated', 100),
  conference: longWord('Transcontinental', 48),
  schools: [longWord('Northwesternmost', 52), longWord('Pennsylvanian', 44), longWord('Saskatchewan', 40)],
  nickname: longWord('Thunderbirds', 36),
  city: longWord('Llanfairpwllgwyngyll', 40),
};

// Saves the universe and returns its summary from the universe list.
export async function saveLongUniverse(server) {
  const universe = await server.call('universe_detail', { id: 'builtin-fifty' });
  universe.name = longUniverse.name;
  universe.conferences[0].name = longUniverse.conference;
  const top = [...universe.programs].sort((a, b) => b.prestige - a.prestige);
  longUniverse.schools.forEach((school, i) => {
    top[i].school = school;
    top[i].nickname = longUniverse.nickname;
    top[i].city = longUniverse.city;
  });
  return server.call('save_universe', { universe });
}
