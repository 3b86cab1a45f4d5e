// The rider-name table, one row per country in the order of countries(). Rows 0 to 2 are the
// game's own lists and must stay exactly as they are; names may repeat, carry accents or be in
// lower case, as the riders wrote them.
#include "content/countries.h"

namespace rovanta {

// Gives out one shared, read-only table; nothing is copied, and the reference stays good until the
// program ends. Rows carry no country key, so position is the only link to a country: a row's
// index here has to equal its country's index in countries(). Rows 3 onward run in alphabetical
// order of the country comments, from Australia at 3, Austria at 4 and Bangladesh at 5 to Vietnam
// at 63. Adding a country in the middle pushes each later row down by one, so the country list and
// the count must change in the same step, or riders get names from a neighbouring country.
const std::array<NameRow, kCountryCount>& riderNames() {
    // Built on the first call and kept for later ones; C++ guarantees that simultaneous first
    // calls still build it once. The outer braces are for std::array and the inner ones for the
    // array it wraps. The compiler checks the row count in one direction only: a row beyond
    // kCountryCount is an error, but a missing one compiles, and the table's last row is then left
    // default-initialised, with the rows after the gap sitting one index too low. The comment
    // above a row is no check either, so compare a new row's index with countries() by hand.
    static const std::array<NameRow, kCountryCount> rows = {{
        {"Aazar", "Amooz",   "Asadi", "Imam",    "Isfandiyar", "Khan Zada", "Mursalin", "Naseefa", "Shahu",  "Tabsheer",
         "Wamiq", "Zartash", "Zemar", "Amardad", "Azoom",      "Bahiri",    "Farzaad",  "Jabroot", "Jammas", "Pazir"},
        {"Arian",   "Bashkim", "Besart", "Besnik",  "Edvin",   "Endrit",   "Erion", "Erminus", "Fatmir", "Finuala",
         "Liridon", "Minaz",   "Mirash", "Savaric", "Surroje", "Afrodita", "Drita", "Manjola", "Nora",   "Sihana"},
        {"Franco", "Lucas",  "Santiago", "Federico", "Martin",   "Agustin", "Pablo",   "Tomas", "Fernando", "Gabriel",
         "Ilan",   "Manuel", "Sergio",   "Seba",     "Emiliano", "Mateo",   "Segundo", "Alejo", "Gino",     "Milton"},
        // Australia
        {"Jack",   "Liam",   "Noah", "Oliver", "Cooper",    "Riley", "Lachlan", "Mitchell", "Bailey", "Hayden",
         "Brodie", "Jarrah", "Kane", "Darcy",  "Charlotte", "Isla",  "Matilda", "Ruby",     "Chloe",  "Zoe"},
        // Austria
        {"Lukas",    "Florian", "Tobias", "David",  "Maximilian", "Fabian",    "Stefan",
         "Matthias", "Jakob",   "Elias",  "Felix",  "Johannes",   "Sebastian", "Simon",
         "Anna",     "Lena",    "Hannah", "Sophie", "Katharina",  "Valentina"},
        // Bangladesh
        {"Rahim", "Karim",  "Tanvir", "Sabbir", "Shakib", "Mashrafe", "Mushfiq", "Tamim",   "Rubel",  "Arif",
         "Imran", "Nayeem", "Sohel",  "Fahim",  "Nusrat", "Farzana",  "Sharmin", "Taslima", "Rumana", "Jahanara"},
        // Belgium
        {"Lars",   "Arne",  "Jonas", "Wout",   "Remco", "Thibaut", "Eden",  "Romelu", "Dries", "Kevin",
         "Maxime", "Jules", "Bram",  "Sander", "Elise", "Lotte",   "Marie", "Femke",  "Noor",  "Céline"},
        // Brazil
        {"João", "Pedro",    "Gabriel",  "Rafael",  "Thiago", "Felipe",  "Gustavo", "Matheus", "Bruno",   "Diego",
         "Caio", "Leonardo", "Vinícius", "Rodrigo", "Ana",    "Beatriz", "Larissa", "Camila",  "Juliana", "Fernanda"},
        // Bulgaria
        {"Georgi", "Dimitar", "Ivan",   "Nikolay", "Petar", "Hristo", "Stoyan",    "Todor",   "Krasimir",   "Boyan",
         "Martin", "Kaloyan", "Yordan", "Vasil",   "Maria", "Elena",  "Desislava", "Ralitsa", "Tsvetelina", "Yana"},
        // Cameroon
        {"Samuel", "Rigobert", "Roger",  "Patrick", "Achille", "Jean",     "Emmanuel", "Joël",   "Serge", "Vincent",
         "Eric",   "Alain",    "Blaise", "Herve",   "Brice",   "Aminatou", "Nadège",   "Gaëlle", "Ajara", "Christine"},
        // Canada
        {"Liam",    "Ethan",   "Nathan",  "Logan",  "Owen", "Connor", "Tyler", "Dylan", "Mathieu", "Étienne",
         "Gabriel", "Antoine", "Brayden", "Carter", "Emma", "Olivia", "Chloé", "Maeve", "Avery",   "Sophie"},
        // Chile
        {"Benjamín",    "Vicente",   "Martín",  "Matías",    "Joaquín",  "Agustín",  "Cristóbal",
         "Maximiliano", "Sebastián", "Diego",   "Alexis",    "Arturo",   "Claudio",  "Gonzalo",
         "Catalina",    "Javiera",   "Antonia", "Constanza", "Fernanda", "Valentina"},
        // China
        {"Wei",  "Jun",  "Hao",  "Lei",  "Ming", "Jie", "Tao", "Qiang", "Yang", "Bo",
         "Zhen", "Peng", "Long", "Chen", "Li",   "Mei", "Xiu", "Ying",  "Hua",  "Lan"},
        // Colombia
        {"Juan",    "Andrés",    "Carlos",  "Santiago", "Sebastián", "Nairo",  "Rigoberto",
         "Egan",    "Esteban",   "Falcao",  "James",    "Camilo",    "Felipe", "Alejandro",
         "Mariana", "Valentina", "Daniela", "Isabella", "Laura",     "Paula"},
        // Croatia
        {"Luka",    "Ivan", "Marko",  "Ante",  "Josip", "Mateo", "Petar", "Filip",  "Dario",  "Tomislav",
         "Domagoj", "Igor", "Nikola", "Karlo", "Ana",   "Ivana", "Petra", "Marija", "Lucija", "Ema"},
        // Czechia
        {"Jakub", "Jan",  "Tomáš", "Lukáš", "Matěj",  "Ondřej", "Vojtěch",  "Petr",  "Pavel", "Martin",
         "Filip", "Adam", "Radek", "Jiří",  "Tereza", "Eliška", "Kateřina", "Petra", "Lucie", "Barbora"},
        // Denmark
        {"Mads",  "Rasmus", "Mikkel",    "Frederik", "Emil",  "Magnus", "Oliver",   "Lucas", "Jonas", "Anders",
         "Søren", "Kasper", "Christian", "Nikolaj",  "Freja", "Ida",    "Mathilde", "Sofie", "Clara", "Karen"},
        // Egypt
        {"Mohamed", "Ahmed",  "Mahmoud", "Mostafa", "Omar", "Youssef", "Karim", "Amr",    "Hany",   "Tarek",
         "Sherif",  "Hossam", "Ramy",    "Khaled",  "Nour", "Mariam",  "Salma", "Yasmin", "Habiba", "Aya"},
        // Estonia
        {"Rasmus", "Martin", "Markus", "Robin",  "Sander", "Karl", "Kristjan", "Ott",   "Tanel",  "Mart",
         "Siim",   "Jaan",   "Rein",   "Andres", "Laura",  "Liis", "Kadri",    "Triin", "Maarja", "Kertu"},
        // Finland
        {"Mika", "Kimi",   "Valtteri", "Heikki", "Juha", "Jari",     "Matti", "Antti", "Ville", "Eero",
         "Onni", "Aleksi", "Lauri",    "Teemu",  "Aino", "Eveliina", "Helmi", "Kaisa", "Siiri", "Venla"},
        // France
        {"Louis",  "Hugo",   "Lucas",  "Jules",    "Théo",    "Arthur", "Nathan", "Mathis", "Antoine", "Pierre",
         "Julien", "Romain", "Maxime", "Baptiste", "Camille", "Léa",    "Manon",  "Chloé",  "Inès",    "Juliette"},
        // Germany
        {"Lukas",  "Leon",   "Finn",    "Jonas",  "Paul", "Felix", "Max", "Niklas", "Tim",   "Jan",
         "Moritz", "Tobias", "Michael", "Stefan", "Lena", "Mia",   "Lea", "Hannah", "Laura", "Johanna"},
        // Ghana
        {"Kwame",  "Kofi",   "Kwaku", "Yaw",    "Kojo", "Kwabena", "Kwesi", "Asamoah", "Michael", "Emmanuel",
         "Samuel", "Daniel", "Isaac", "Prince", "Ama",  "Akosua",  "Abena", "Efua",    "Adwoa",   "Yaa"},
        // Greece
        {"Giorgos", "Dimitris", "Nikos",    "Kostas",   "Giannis", "Christos",   "Panagiotis",
         "Vasilis", "Stelios",  "Thanasis", "Michalis", "Spyros",  "Alexandros", "Stefanos",
         "Maria",   "Eleni",    "Katerina", "Sofia",    "Ioanna",  "Despina"},
        // Hungary
        {"Bence", "Máté",   "Levente",   "Dániel",  "Ádám", "Balázs", "Gergő", "Péter",  "László", "Zoltán",
         "Tamás", "Attila", "Krisztián", "Norbert", "Anna", "Zsófia", "Réka",  "Eszter", "Hanna",  "Boglárka"},
        // Iceland
        {"Jón",    "Sigurður", "Guðmundur", "Gunnar", "Ólafur", "Einar", "Kristján", "Magnús",  "Stefán",  "Arnar",
         "Birkir", "Aron",     "Hannes",    "Gylfi",  "Guðrún", "Anna",  "Sigríður", "Kristín", "Margrét", "Helga"},
        // India
        {"Arjun", "Rohit", "Vikram", "Rahul", "Aditya", "Karan",  "Siddharth", "Aman",    "Rajesh", "Sanjay",
         "Vijay", "Amit",  "Harsh",  "Kabir", "Priya",  "Ananya", "Kavya",     "Deepika", "Sneha",  "Pooja"},
        // Indonesia
        {"Budi", "Agus",  "Dedi",  "Rizky", "Fajar", "Andi", "Eko",   "Hendra", "Bayu",  "Dimas",
         "Arif", "Wahyu", "Yusuf", "Irfan", "Siti",  "Dewi", "Putri", "Ayu",    "Indah", "Rina"},
        // Iran
        {"Ali",   "Reza",  "Mohammad", "Hossein", "Mehdi",   "Amir",  "Saeed",  "Hamid",  "Kaveh", "Dariush",
         "Arash", "Babak", "Omid",     "Parviz",  "Fatemeh", "Zahra", "Maryam", "Shirin", "Leila", "Niloufar"},
        // Ireland
        {"Seán", "Conor", "Ciarán", "Darragh", "Cian",  "Oisín", "Liam",    "Patrick", "Eoin",  "Niall",
         "Rory", "Colm",  "Declan", "Padraig", "Aoife", "Niamh", "Siobhán", "Saoirse", "Ciara", "Orla"},
        // Italy
        {"Marco",  "Luca",      "Giuseppe",  "Alessandro", "Francesco", "Matteo",   "Lorenzo",
         "Andrea", "Valentino", "Davide",    "Giacomo",    "Stefano",   "Riccardo", "Simone",
         "Giulia", "Chiara",    "Francesca", "Sara",       "Martina",   "Alessia"},
        // Ivory Coast
        {"Didier", "Yaya",    "Kolo",    "Salomon", "Gervinho", "Wilfried", "Serge",  "Franck", "Seydou", "Koffi",
         "Yao",    "Kouassi", "Ibrahim", "Moussa",  "Aya",      "Adjoua",   "Affoué", "Mariam", "Awa",    "Fatou"},
        // Jamaica
        {"Usain",   "Asafa", "Yohan",  "Omar", "Damar",      "Andre",  "Kemar",    "Rohan",    "Devon",  "Marlon",
         "Ricardo", "Shane", "Dwayne", "Kirk", "Shelly-Ann", "Elaine", "Shericka", "Veronica", "Kerron", "Natasha"},
        // Japan
        {"Haruto", "Yuto", "Sota",  "Riku", "Takumi", "Kenta", "Daiki", "Hiroshi", "Takeshi", "Kazuki",
         "Shota",  "Ren",  "Kaito", "Yuki", "Sakura", "Hina",  "Yui",   "Aoi",     "Mio",     "Rin"},
        // Jordan
        {"Omar",  "Zaid", "Hamza",  "Yazan",  "Laith", "Tariq", "Khalil", "Rami", "Faris", "Hashem",
         "Ammar", "Saif", "Bashar", "Nasser", "Rania", "Lina",  "Dana",   "Haya", "Noor",  "Sarah"},
        // Latvia
        {"Jānis", "Andris", "Mārtiņš", "Kristaps", "Edgars", "Raivis", "Roberts", "Artūrs",   "Rihards", "Valdis",
         "Gints", "Aivars", "Dāvis",   "Oskars",   "Anna",   "Līga",   "Ilze",    "Kristīne", "Laura",   "Elīna"},
        // Lithuania
        {"Lukas",   "Matas",     "Jonas",    "Tomas",   "Mantas",  "Darius", "Paulius", "Rokas", "Domantas", "Šarūnas",
         "Arvydas", "Mindaugas", "Vytautas", "Andrius", "Emilija", "Gabija", "Austėja", "Ieva",  "Rūta",     "Greta"},
        // Malaysia
        {"Ahmad",   "Muhammad", "Faiz",   "Hafiz", "Azlan", "Iskandar", "Hakim", "Zulkifli", "Razak",    "Amirul",
         "Wei Jie", "Kumar",    "Syafiq", "Nazri", "Nurul", "Aisyah",   "Siti",  "Farah",    "Mei Ling", "Priya"},
        // Mali
        {"Mamadou", "Seydou",     "Moussa", "Boubacar", "Oumar",   "Ibrahim",   "Adama",  "Modibo",   "Salif", "Amadou",
         "Bakary",  "Souleymane", "Cheick", "Drissa",   "Aminata", "Fatoumata", "Mariam", "Kadiatou", "Oumou", "Rokia"},
        // Mexico
        {"José",   "Luis", "Juan",   "Carlos",  "Jorge",     "Miguel", "Alejandro", "Diego",  "Emiliano", "Santiago",
         "Sergio", "Hugo", "Javier", "Ricardo", "Guadalupe", "Ximena", "Sofía",     "Regina", "Fernanda", "Valeria"},
        // Morocco
        {"Youssef",  "Hakim", "Achraf", "Yassine", "Mehdi",  "Karim",   "Hamza", "Anas",  "Othmane", "Reda",
         "Soufiane", "Ayoub", "Hicham", "Nabil",   "Fatima", "Khadija", "Salma", "Imane", "Zineb",   "Houda"},
        // Netherlands
        {"Daan", "Sem",    "Lars", "Bram",   "Jesse", "Thijs", "Ruben", "Max",   "Tim",   "Joost",
         "Sven", "Pieter", "Niek", "Wouter", "Emma",  "Sanne", "Lotte", "Fleur", "Anouk", "Femke"},
        // Nigeria
        {"Chinedu",   "Emeka",    "Tunde",     "Segun",   "Ifeanyi",   "Obinna", "Chukwuma",
         "Babatunde", "Ahmed",    "Musa",      "Kelechi", "Ikechukwu", "Femi",   "Olumide",
         "Ngozi",     "Chiamaka", "Funmilayo", "Adaeze",  "Aisha",     "Yetunde"},
        // Norway
        {"Ole",   "Lars",   "Magnus", "Henrik", "Jakob",  "Emil", "Sander", "Kristian", "Erling", "Martin",
         "Håkon", "Sindre", "Eirik",  "Anders", "Ingrid", "Nora", "Emma",   "Sofie",    "Thea",   "Marit"},
        // Pakistan
        {"Ahmed", "Bilal",  "Usman", "Hamza",  "Faisal", "Imran",  "Shoaib", "Babar",   "Shaheen", "Fakhar",
         "Asad",  "Zubair", "Waqas", "Sohail", "Ayesha", "Fatima", "Hira",   "Mahnoor", "Sana",    "Zainab"},
        // Peru
        {"Luis",   "José", "Paolo",  "Renato", "Gianluca", "Christian", "Jefferson", "André",  "Piero",   "Yoshimar",
         "Edison", "Raúl", "Miguel", "Alonso", "Rosa",     "Milagros",  "Lucía",     "Camila", "Daniela", "Ximena"},
        // Poland
        {"Jakub",   "Kacper",    "Szymon", "Filip",     "Mateusz",   "Bartosz",  "Michał",
         "Piotr",   "Krzysztof", "Tomasz", "Robert",    "Łukasz",    "Wojciech", "Paweł",
         "Zuzanna", "Julia",     "Maja",   "Agnieszka", "Katarzyna", "Magdalena"},
        // Portugal
        {"João",   "Tiago",  "Rui",       "Miguel", "Diogo", "Bruno",   "Nuno",    "Ricardo", "Gonçalo",  "Bernardo",
         "Rafael", "Duarte", "Cristiano", "Pedro",  "Inês",  "Beatriz", "Mariana", "Leonor",  "Carolina", "Matilde"},
        // Qatar
        {"Hamad",  "Tamim", "Khalid", "Jassim", "Abdulla", "Nasser", "Mohammed", "Saad",   "Fahad",  "Ali",
         "Hassan", "Akram", "Almoez", "Ahmed",  "Mariam",  "Noora",  "Aisha",    "Maryam", "Latifa", "Hessa"},
        // Romania
        {"Andrei", "Alexandru", "Ionuț",  "Mihai",  "Florin", "Cristian", "Bogdan",  "Răzvan", "Gheorghe", "Vlad",
         "Adrian", "Cătălin",   "Marius", "Ștefan", "Ioana",  "Elena",    "Andreea", "Simona", "Maria",    "Cristina"},
        // Russia
        {"Aleksandr", "Dmitri", "Sergei", "Ivan", "Maxim",     "Nikita",  "Artyom", "Mikhail",   "Andrei", "Vladimir",
         "Yuri",      "Pavel",  "Oleg",   "Igor", "Anastasia", "Natalia", "Olga",   "Ekaterina", "Irina",  "Svetlana"},
        // Saudi Arabia
        {"Abdullah", "Faisal", "Turki", "Sultan",   "Fahad", "Saud", "Khalid", "Nawaf", "Bandar", "Majed",
         "Salem",    "Yasser", "Omar",  "Mohammed", "Noura", "Reem", "Lama",   "Hind",  "Sara",   "Jawaher"},
        // Senegal
        {"Sadio",    "Idrissa",   "Kalidou",  "Cheikhou", "Moussa",  "Mamadou", "Ousmane",
         "Ibrahima", "Abdoulaye", "Lamine",   "Babacar",  "Youssou", "Pape",    "Modou",
         "Awa",      "Fatou",     "Aïssatou", "Ndeye",    "Coumba",  "Mariama"},
        // South Korea
        {"Min-jun",  "Ji-ho",    "Seo-jun",   "Do-yun",    "Ha-joon", "Jae-won", "Sung-min",
         "Hyun-woo", "Tae-yang", "Dong-hyun", "Heung-min", "Ji-sung", "Woo-jin", "Kang-in",
         "Seo-yeon", "Ji-woo",   "Min-seo",   "Ha-eun",    "Soo-ah",  "Ye-jin"},
        // Spain
        {"Marc",   "Jorge", "Dani", "Álex",     "Pol",   "Joan",  "Sergio", "Carlos", "Pablo", "Alejandro",
         "Javier", "Iker",  "Raúl", "Fernando", "Lucía", "María", "Paula",  "Carmen", "Laia",  "Elena"},
        // Sri Lanka
        {"Kasun",  "Chamara", "Dinesh",  "Lasith", "Kumar",  "Mahela", "Angelo",  "Dimuth",  "Nuwan",  "Tharanga",
         "Sanath", "Ruwan",   "Pradeep", "Isuru",  "Nimali", "Dilani", "Sanduni", "Chamari", "Ishara", "Tharushi"},
        // Sweden
        {"Erik",   "Lars",   "Karl",  "Oscar", "William", "Hugo",  "Elias", "Axel",   "Filip", "Anton",
         "Gustav", "Viktor", "Johan", "Nils",  "Elsa",    "Alice", "Maja",  "Astrid", "Ebba",  "Saga"},
        // Switzerland
        {"Noah",  "Luca", "Leon",  "Nico", "Jan", "Dominique", "Fabian", "Reto", "Urs",     "Beat",
         "Roger", "Stan", "Marco", "Yann", "Mia", "Lara",      "Nina",   "Lea",  "Seraina", "Chiara"},
        // Thailand
        {"Somchai",   "Niran",    "Anan", "Kittisak",  "Thanawat", "Prasert", "Chaiya", "Wichai", "Sombat", "Apichat",
         "Chanathip", "Teerasil", "Pong", "Nattapong", "Siriporn", "Malee",   "Kanya",  "Ratana", "Ploy",   "Nok"},
        // Turkey
        {"Mehmet", "Mustafa", "Ahmet", "Emre",   "Burak", "Can",    "Kerem", "Arda",  "Hakan", "Cengiz",
         "Oğuz",   "Selim",   "Kenan", "Toprak", "Elif",  "Zeynep", "Ayşe",  "Defne", "Ebru",  "Selin"},
        // Ukraine
        {"Oleksandr", "Andriy", "Dmytro", "Serhiy", "Mykola", "Taras",  "Bohdan", "Volodymyr", "Yaroslav", "Vitaliy",
         "Oleh",      "Artem",  "Maksym", "Ihor",   "Olena",  "Oksana", "Iryna",  "Nataliya",  "Yulia",    "Kateryna"},
        // United Kingdom
        {"Oliver", "Harry",  "George", "Jack",   "Charlie", "Thomas", "James", "William", "Lewis", "Callum",
         "Rhys",   "Fraser", "Alfie",  "Archie", "Amelia",  "Olivia", "Emily", "Isla",    "Poppy", "Freya"},
        // United States
        {"Michael", "James", "John", "Robert", "David",   "Tyler",  "Austin",  "Brandon", "Cody",     "Jake",
         "Nicky",   "Ricky", "Dale", "Kenny",  "Jessica", "Ashley", "Madison", "Taylor",  "Brittany", "Megan"},
        // Vietnam
        {"Minh", "Huy", "Khoa",  "Tuấn", "Hùng", "Dũng", "Nam",   "Long", "Phúc",  "Quang",
         "Bảo",  "Đức", "Thắng", "Sơn",  "Linh", "Lan",  "Hương", "Mai",  "Trang", "Thảo"},
    }};
    // Handing out a reference is sound only because the table is static; an ordinary local would
    // be gone by the time the caller read it. Callers that keep the reference see the same rows
    // throughout, since nothing can write to them. A name does not lead back to its row: "Gabriel"
    // stands in rows 2, 7 and 10, so code that needs the country later has to keep the index
    // beside the name. In UTF-8 an accented letter takes more than one byte, so cutting a name at
    // a byte count can split a letter.
    return rows;
}

}  // namespace rovanta
